#pragma once
// The device's clock and time zone.

#include "platform/services/clock.h"

namespace platform {

class SystemClock final : public Clock {
 public:
  LocalDateTime now() const override;
};

}  // namespace platform
