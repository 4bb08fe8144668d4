#pragma once
// Measures the time from launch to the first frame of the main menu and writes it to
// the log once: the figure the start-up goal is held to.

#include <chrono>

#include "platform/component.h"

namespace slot_app {

class LaunchTimer : public platform::Component {
 public:
  using Clock = std::chrono::steady_clock;
  explicit LaunchTimer(Clock::time_point launch) : launch_(launch) {}

  std::string_view typeName() const override { return "LaunchTimer"; }

 protected:
  void awake() override;
  void tick(float dt) override;

 private:
  Clock::time_point launch_;
};

}  // namespace slot_app
