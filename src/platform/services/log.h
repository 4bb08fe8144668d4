#pragma once
// The debug log: plain lines, no levels.

#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
  // False for a log that drops every line, so callers can skip formatting one.
  virtual bool keepsLines() const { return true; }
};

}  // namespace platform
