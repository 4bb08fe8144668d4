#pragma once
// A log that writes each line to stderr, and to a file when one is given.

#include <cstdio>
#include <string>

#include "platform/log.h"

namespace platform {

class StreamLog final : public Log {
 public:
  StreamLog() = default;
  // Lines also go to `path`, appended; if it cannot be opened, stderr alone is used.
  explicit StreamLog(const std::string& path);
  ~StreamLog() override;
  StreamLog(const StreamLog&) = delete;
  StreamLog& operator=(const StreamLog&) = delete;

  void line(std::string_view text) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
