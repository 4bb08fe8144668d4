#pragma once
// The whole game on the headless backend, on services a test controls: draws that
// a test queues come first (exact grids), the rest from a fixed seed. Stops on the
// machine screen; a small bonus template of our own stands in where a test needs
// exact control over a bonus screen's hand-back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bonus_autoplay.h"
#include "forcing_random.h"
#include "layout/screens.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "platform/headless/headless_backend.h"
#include "platform/label.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "shell/game_manager.h"
#include "slot_rig.h"
#include "test_assets.h"

namespace machine_test {

namespace gp = names::gameplay;
using engine::testing::Rows;

// A bonus screen the test ends by hand: it plays the engine's round out at once and hands back
// when `handBack()` is called.
class TestBonus : public platform::Component {
 public:
  std::string_view typeName() const override { return "TestBonus"; }
  bool needsTick() const override { return false; }
  void handBack() {
    if (done_) return;
    done_ = true;
    runtime().findComponent<machine::Manager>(names::kManager)->EndBonus();
  }

 protected:
  void start() override {
    auto* manager = runtime().findComponent<machine::Manager>(names::kManager);
    engine::playOutBonus(*manager->slot);
  }

 private:
  bool done_ = false;
};

inline platform::Template testBonusTemplate(std::string name) {
  return {std::move(name), [](platform::SceneObject& root) {
            root.add<platform::Canvas>();
            root.add<TestBonus>();
          }};
}

class MachineRig {
 public:
  explicit MachineRig(engine::SlotConfig config = {}) {
    layout::registerScreens(backend.runtime(), test_support::testAssets(), config);
  }

  // Start-up, the main menu, then the machine screen with its labels written.
  void start() {
    runtime().loadScreen(names::kStartup);
    ASSERT_TRUE(backend.runUntil([&] { return runtime().currentScreen() == names::kMainMenu; }, 5));
    enterMachine();
  }
  void enterMachine() {
    runtime().loadScreen(names::kGameplay);
    backend.step();
    ASSERT_EQ(runtime().currentScreen(), names::kGameplay);
    backend.advance(0.3);
  }

  platform::Runtime& runtime() { return backend.runtime(); }
  shell::GameManager& controller() { return *runtime().findComponent<shell::GameManager>(names::kController); }
  engine::Slot& slot() { return *controller().slot; }
  machine::gManager& g() { return *runtime().findComponent<machine::gManager>(names::kManager); }
  machine::Manager& manager() { return *runtime().findComponent<machine::Manager>(names::kManager); }

  std::string text(std::string_view path) {
    auto* label = runtime().findComponent<platform::Label>(path);
    return label ? label->text : "<no label " + std::string(path) + ">";
  }
  platform::SceneObject& object(std::string_view path) {
    platform::SceneObject* found = runtime().find(path);
    if (!found) throw std::runtime_error("no object " + std::string(path));
    return *found;
  }
  platform::Image& cell(int index) { return *object(gp::kCells).find(std::to_string(index))->get<platform::Image>(); }

  // Queues the grid (at the engine's current bet) with acceptance draws that let any prize through.
  void queueGrid(const Rows& rows) {
    engine::testing::pushAcceptedGrid(random.forced(), rows, static_cast<std::uint16_t>(slot().getLines()),
                                      static_cast<std::uint16_t>(slot().getBet()));
  }
  // A spin now: a win's banner still up is ended first, as a player's press would.
  void spin(const Rows& rows) {
    if (auto* show = runtime().findComponent<machine::WinShow>(names::kManager); show && show->shownBanner()) {
      ASSERT_TRUE(backend.press(gp::kSpin));
      backend.step();
    }
    queueGrid(rows);
    ASSERT_TRUE(backend.press(gp::kSpin));
  }
  // Runs until the presentation is over; false if it never ended.
  bool finishPresentation(double maxSeconds = 30) {
    return backend.runUntil([&] { return g().fastForward == 0; }, maxSeconds);
  }
  void setLines(std::uint32_t lines) {
    while (slot().getLines() != lines) slot().lineUp();
  }
  void setBet(std::uint16_t bet) { slot().setBet(bet); }

  std::vector<std::string> logLines() const { return log.lines(); }
  int logCount(std::string_view line) const {
    int count = 0;
    for (const auto& l : log.lines()) count += l == line;
    return count;
  }
  std::vector<double> oneShotTimes(const platform::AudioClipRef& clip) {
    std::vector<double> times;
    for (const auto& e : backend.recordedAudio().events())
      if (e.action == platform::headless::AudioAction::OneShot && clip && e.clip == clip->name) times.push_back(e.time);
    return times;
  }

  platform::MemorySettingsStore settings;
  test_support::ForcingRandom random{7};
  platform::ManualClock clock;
  platform::CaptureLog log;
  platform::headless::HeadlessBackend backend{platform::Services{settings, random, clock, log}};
};

// Pays nothing on any line or column.
inline constexpr Rows kLosing = engine::testing::kLosing;

}  // namespace machine_test
