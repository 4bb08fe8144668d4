#pragma once
// The debug log: plain lines, no levels.

#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

}  // namespace platform
