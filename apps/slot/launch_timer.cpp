#include "launch_timer.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace slot_app {

void LaunchTimer::awake() { object().keepAcrossLoads(); }

// The menu is loaded at the end of a frame and drawn in it; the next frame's tick comes after that frame was shown.
void LaunchTimer::tick(float) {
  if (runtime().currentScreen() != names::kMainMenu) return;
  const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - launch_).count();
  runtime().log().line(fmt::format("Main menu on screen {:.0f} ms after launch", elapsed));
  object().destroy();
}

}  // namespace slot_app
