/*
 * Keeps one process-wide name, "slot" until nameProgram() replaces it with the one from argv.
 */
#include "program_name.h"

#include <filesystem>

namespace slot_app {
namespace {

std::string& storedName() {
  static std::string name = "slot";
  return name;
}

}  // namespace

std::string startedAs(int argc, const char* const* argv) {
  if (argc < 1 || argv[0] == nullptr || *argv[0] == '\0') return "slot";
  // Folders are dropped: "build/bin/slot" gives "slot".
  return std::filesystem::path(argv[0]).filename().string();
}

void nameProgram(int argc, const char* const* argv) { storedName() = startedAs(argc, argv); }

const std::string& programName() { return storedName(); }

}  // namespace slot_app
