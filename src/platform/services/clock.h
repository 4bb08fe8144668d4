#pragma once
// The wall-clock date and time, as the device shows it, with its offset from UTC.

#include <chrono>

namespace platform {

struct LocalDateTime {
  std::chrono::local_seconds local;
  std::chrono::seconds utcOffset{0};  // local minus UTC

  std::chrono::sys_seconds toUtc() const {
    return std::chrono::sys_seconds{local.time_since_epoch() - utcOffset};
  }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime now() const = 0;
};

}  // namespace platform
