/*
 * A line goes to stderr first, then to the file if one is open. Size is checked only on opening,
 * so a file can outgrow keepBytes during a run.
 */
#include "platform/services/stream_log.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

void setAsideIfLarge(const std::string& path, std::uintmax_t keepBytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file also sets error, so a first run goes straight on to create it.
  if (error || size <= keepBytes) return;
  // Replaces an earlier ".old"; if the rename fails, logging goes on in the large file.
  std::filesystem::rename(path, path + ".old", error);
  if (error)
    std::fprintf(stderr, "cannot set the large log file %s aside: %s\n", path.c_str(), error.message().c_str());
}

std::FILE* openLog(const std::string& path, std::uintmax_t keepBytes) {
  setAsideIfLarge(path, keepBytes);
  return std::fopen(path.c_str(), "a");
}

}  // namespace

StreamLog::StreamLog(const std::string& path, std::uintmax_t keepBytes) { openFile(path, keepBytes); }

void StreamLog::openFile(const std::string& path, std::uintmax_t keepBytes) {
  if (file_ != nullptr) std::fclose(file_);
  file_ = openLog(path, keepBytes);
  if (file_ == nullptr) std::fprintf(stderr, "cannot open log file %s; logging to stderr only\n", path.c_str());
}

StreamLog::~StreamLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void StreamLog::line(std::string_view text) {
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_ != nullptr) {
    std::fprintf(file_, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Flushed per line, so lines already logged survive a crash of the process.
    std::fflush(file_);
  }
}

}  // namespace platform
