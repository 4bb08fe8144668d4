#pragma once
// The pick screens over a small machine screen of our own: the object "Manager" with its
// Manager and gManager, a credit label and the bet group, on the whole game's start-up
// screen and controller. The engine's integer draws can be forced, so a test knows what a
// sun or frog holds before it is picked.

#include <cstdint>
#include <string>

#include "engine/slot.h"
#include "forcing_random.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/services/capture_log.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "shell/game_manager.h"

namespace bonus_test {

using test_support::ForcingRandom;

inline constexpr std::string_view kRigScreen = "BonusRig";

// Paths of a sun and a frog below their screen's root.
std::string sunPath(int n);
std::string frogPath(int n);

// Under the bonus screen: the rig's own small machine screen, or the game's "Gameplay".
enum class Machine { kRig, kGameplay };

class BonusRig {
 public:
  explicit BonusRig(platform::ScreenSize screen = {1280, 720}, std::uint64_t seed = 7, Machine machine = Machine::kRig);

  platform::headless::HeadlessBackend& backend() { return backend_; }
  platform::Runtime& runtime() { return backend_.runtime(); }
  engine::Slot& slot() { return *controller().slot; }
  shell::GameManager& controller();
  machine::Manager& manager();
  machine::gManager& machine();
  ForcingRandom& random() { return random_; }
  platform::CaptureLog& log() { return log_; }

  // A spin forced into `state` (BONUS1 or BONUS2), then its screen created as the machine
  // screen creates it (on "Gameplay": the spin control pressed and its presentation run until
  // the screen is up), and started. The screen's root.
  platform::SceneObject& openBonus(engine::SlotState state);

  // A press on the object at `path`, below the bonus screen when relative: two frames.
  bool press(const std::string& path);
  // A press where no control is (the screen's title).
  void pressAnywhere();
  // Clips started on a channel of the controller.
  int played(const platform::Handle<platform::AudioChannel>& channel, std::string_view clip);
  int stops(const platform::Handle<platform::AudioChannel>& channel);

 private:
  platform::MemorySettingsStore settings_;
  ForcingRandom random_;
  platform::ManualClock clock_;
  platform::CaptureLog log_;
  platform::headless::HeadlessBackend backend_;
  Machine machine_;
};

}  // namespace bonus_test
