#pragma once
// The game on the headless backend with the machine screen up, for the chance rounds and
// the awards. A test forces the spin with setDebugState and the draws of the round with
// force(); it plays the spin through the spin control (the machine creates the screen) or
// only in the engine, and then makes the screen itself.

#include <gtest/gtest.h>

#include "engine/slot.h"
#include "forcing_random.h"
#include "layout/screens.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "names/names.h"
#include "platform/headless/headless_backend.h"
#include "platform/label.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "shell/game_manager.h"
#include "test_assets.h"

namespace chance_test {

using test_support::ForcingRandom;

class ChanceRig {
 public:
  // Frames of `frameSeconds` of game time each.
  explicit ChanceRig(engine::SlotConfig config = {}, std::uint64_t seed = 7, double frameSeconds = 1.0 / 60)
      : random_(seed),
        backend_(platform::Services{store_, random_, clock_, log_},
                 platform::headless::HeadlessConfig::sized({1280, 720}, frameSeconds)) {
    layout::registerScreens(runtime(), test_support::testAssets(), config);
  }

  // The saved game the engine finds at start; call before start().
  platform::MemorySettingsStore& store() { return store_; }

  void start() {
    runtime().loadScreen(names::kStartup);
    ASSERT_TRUE(backend_.runUntil([&] { return runtime().currentScreen() == names::kMainMenu; }, 5));
    runtime().loadScreen(names::kGameplay);
    backend_.advance(0.5);  // the machine's labels are written 0.2 s after it starts
    manager_ = runtime().findComponent<machine::Manager>(names::kManager);
    controller_ = runtime().findComponent<machine::gManager>(names::kManager);
    ASSERT_NE(manager_, nullptr);
    ASSERT_NE(controller_, nullptr);
    ASSERT_NE(manager_->slot, nullptr);
    credit_ = controller_->CreditPlate.get();
    ASSERT_NE(credit_, nullptr);
  }

  platform::headless::HeadlessBackend& backend() { return backend_; }
  platform::Runtime& runtime() { return backend_.runtime(); }
  platform::CaptureLog& log() { return log_; }
  ForcingRandom& random() { return random_; }
  engine::Slot& slot() { return *manager_->slot; }
  machine::Manager& manager() { return *manager_; }
  machine::gManager& controller() { return *controller_; }
  shell::GameManager& gm() { return *controller_->gm; }
  platform::Label& machineCredit() { return *credit_; }

  // A press of the spin control on a spin forced into `state`; the machine presents it.
  void playSpin(engine::SlotState state, bool jackpot = false) {
    slot().setDebugState(state, jackpot);
    const std::uint32_t hands = slot().hands;
    controller_->OnBetClick();
    ASSERT_EQ(slot().hands, hands + 1);
    ASSERT_EQ(slot().getState(), state);
  }
  // The bonus or award screen the presentation creates, once it has started.
  platform::SceneObject* awaitScreen(std::string_view name, double seconds = 5) {
    backend_.runUntil([&] { return manager_->currentBonus && manager_->currentBonus->name() == name; }, seconds);
    return manager_->currentBonus.get();
  }
  // The presentation is over and the machine takes spins again.
  bool presentationDone(double seconds = 30) {
    return backend_.runUntil([&] { return controller_->fastForward == 0; }, seconds);
  }

  // One paid spin in the engine alone, that ends in `state` (with a jackpot when `jackpot`).
  void spinInto(engine::SlotState state, bool jackpot = false) {
    slot().setDebugState(state, jackpot);
    ASSERT_EQ(manager_->onClickButton(), 0);
    ASSERT_EQ(slot().getState(), state);
  }

  // The screen made from `from` over the machine, as the spin presentation makes it.
  platform::SceneObject& open(const platform::Template& from, bool award = false) {
    (award ? controller_->awardingJackpot : controller_->awardingBonus) = true;
    platform::SceneObject& screen = runtime().instantiate(from, {0, 0});
    manager_->currentBonus = screen;
    return screen;
  }
  bool handedBack() const {
    return !manager_->currentBonus && !controller_->awardingBonus && !controller_->awardingJackpot;
  }

  // A press somewhere on the screen that hits no control of a chance round.
  void pressAnywhere() { backend_.pressAt({0, 210}); }

  bool runUntil(const std::function<bool()>& done, double seconds) { return backend_.runUntil(done, seconds); }

 private:
  platform::MemorySettingsStore store_;
  ForcingRandom random_;
  platform::ManualClock clock_;
  platform::CaptureLog log_;
  platform::headless::HeadlessBackend backend_;
  machine::Manager* manager_ = nullptr;
  machine::gManager* controller_ = nullptr;
  platform::Label* credit_ = nullptr;
};

}  // namespace chance_test
