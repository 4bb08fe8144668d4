/*
 * Reads the system time once and takes both local time and offset from that instant, so the two
 * agree even around a daylight-saving change.
 */
#include "platform/services/system_clock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemClock::now() const {
  const auto utc = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&t, &local);
  const std::chrono::seconds offset{local.tm_gmtoff};
  return {std::chrono::local_seconds{utc.time_since_epoch() + offset}, offset};
}

}  // namespace platform
