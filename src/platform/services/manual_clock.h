/*
 * Time stands still between calls: set and advance change the stored UTC seconds, and now() works
 * out local time from them and the offset.
 */
#pragma once
// A clock that tests set and move by hand.

#include "platform/services/clock.h"

namespace platform {

class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::chrono::sys_seconds utc = std::chrono::sys_seconds{std::chrono::seconds{1'700'000'000}},
                       std::chrono::seconds utcOffset = std::chrono::seconds{0})
      : utc_(utc), offset_(utcOffset) {}

  // With an offset of 3600 s, UTC second 1000 reads as local second 4600.
  LocalDateTime now() const override { return {std::chrono::local_seconds{utc_.time_since_epoch() + offset_}, offset_}; }

  void set(std::chrono::sys_seconds utc) { utc_ = utc; }
  void advance(std::chrono::seconds by) { utc_ += by; }
  void setUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
  std::chrono::sys_seconds utc() const { return utc_; }

 private:
  std::chrono::sys_seconds utc_;
  std::chrono::seconds offset_;
};

}  // namespace platform
