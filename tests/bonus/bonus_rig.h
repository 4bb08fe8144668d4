#pragma once
// The pick screens over a small machine screen of our own: the object "Manager" with its
// Manager and gManager, a credit label and the bet group, on the whole game's start-up
// screen and controller. The engine's integer draws can be forced, so a test knows what a
// sun or frog holds before it is picked.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/slot.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "platform/capture_log.h"
#include "platform/headless/headless_backend.h"
#include "platform/manual_clock.h"
#include "platform/memory_settings_store.h"
#include "platform/seeded_random.h"
#include "shell/game_manager.h"

namespace bonus_test {

// Seeded draws, except integer draws forced ahead of time, which come first.
class SteeredRandom final : public platform::Random {
 public:
  explicit SteeredRandom(std::uint64_t seed) : seeded_(seed) {}

  void force(std::initializer_list<std::int32_t> draws) { forced_.insert(forced_.end(), draws); }
  bool forcedUsed() const { return forced_.empty(); }

  std::int32_t range(std::int32_t min, std::int32_t max) override {
    if (forced_.empty()) return seeded_.range(min, max);
    const std::int32_t value = forced_.front();
    forced_.pop_front();
    if (value < min || value >= max) throw std::logic_error("forced draw outside its range");
    return value;
  }
  float rangeReal(float min, float max) override { return seeded_.rangeReal(min, max); }

 private:
  platform::SeededRandom seeded_;
  std::deque<std::int32_t> forced_;
};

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
  SteeredRandom& random() { return random_; }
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
  SteeredRandom random_;
  platform::ManualClock clock_;
  platform::CaptureLog log_;
  platform::headless::HeadlessBackend backend_;
  Machine machine_;
};

}  // namespace bonus_test
