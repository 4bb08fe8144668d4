#pragma once
// A log that writes each line to stderr, and to a file when one is given.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/services/log.h"

namespace platform {

class StreamLog final : public Log {
 public:
  static constexpr std::uintmax_t kDefaultKeepBytes = 1u << 20;

  StreamLog() = default;
  // Lines also go to `path`, as openFile does.
  explicit StreamLog(const std::string& path, std::uintmax_t keepBytes = kDefaultKeepBytes);
  ~StreamLog() override;
  StreamLog(const StreamLog&) = delete;
  StreamLog& operator=(const StreamLog&) = delete;

  void line(std::string_view text) override;

  // From now on lines also go to `path`, appended; if it cannot be opened, stderr alone is used.
  // A file that has grown past `keepBytes` is first moved to `path` + ".old", so the log never
  // fills the disk and the previous run's lines are still there.
  void openFile(const std::string& path, std::uintmax_t keepBytes = kDefaultKeepBytes);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
