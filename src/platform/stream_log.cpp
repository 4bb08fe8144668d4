/*
 * Sends text to stderr first, then to the optional file, which is opened once and held for the
 * object's lifetime.
 */
#include "platform/stream_log.h"

namespace platform {

StreamLog::StreamLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
  if (file_ == nullptr) std::fprintf(stderr, "cannot open log file %s; logging to stderr only\n", path.c_str());
}

StreamLog::~StreamLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void StreamLog::line(std::string_view text) {
  // The explicit length is needed because a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_ != nullptr) {
    std::fprintf(file_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
}

}  // namespace platform
