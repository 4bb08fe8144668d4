#pragma once
// The name the game's messages start with: the program as it was started, `slot` in a build
// tree and `samba-selva` once installed.

#include <string>

namespace slot_app {

// The file name of argv[0]; "slot" when there is none.
std::string startedAs(int argc, const char* const* argv);

// Remembers startedAs() for programName(); called first thing in main().
void nameProgram(int argc, const char* const* argv);
const std::string& programName();

}  // namespace slot_app
