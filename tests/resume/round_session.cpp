/*
 * Plays one launch of the game as a scripted player on the headless backend. openMachine() has to
 * come first, since the spins press a control of the machine screen; a spin then leads into a
 * round or an award, and playOut() repeats step() until idle() holds. step() runs a frame, records
 * the engine state and any new award, and calls move() at intervals while a round screen is up.
 * move() chooses its press from the engine's state alone, so a new session over the same save
 * carries on where the last one stopped.
 */
#include "round_session.h"

#include <fmt/format.h>

#include "layout/screens.h"
#include "names/names.h"
#include "shell/game_manager.h"
#include "slot_rig.h"
#include "test_assets.h"

namespace resume_test {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

// The backend is handed references to the random source, clock and log, so those members must stay
// declared before backend_: they are then built first and destroyed last.
RoundSession::RoundSession(platform::SettingsStore& store, std::uint64_t seed)
    : random_(seed), backend_(platform::Services{store, random_, clock_, log_}, platform::headless::HeadlessConfig{}) {
  layout::registerScreens(backend_.runtime(), test_support::testAssets());
}

engine::Slot& RoundSession::slot() {
  return *backend_.runtime().findComponent<shell::GameManager>(names::kController)->slot;
}
machine::Manager& RoundSession::manager() {
  return *backend_.runtime().findComponent<machine::Manager>(names::kManager);
}
machine::gManager& RoundSession::machine() {
  return *backend_.runtime().findComponent<machine::gManager>(names::kManager);
}

bool RoundSession::openMachine() {
  platform::Runtime& runtime = backend_.runtime();
  runtime.loadScreen(names::kStartup);
  if (!backend_.runUntil([&] { return runtime.currentScreen() == names::kMainMenu; }, 10)) return false;
  if (!backend_.press(fmt::format("{}/{}/{}", names::kCanvas, names::kFit, names::kPlayButton))) return false;
  return backend_.runUntil([&] { return runtime.currentScreen() == names::kGameplay; }, 5);
}

// The bet and the debug state must be set before the press, which plays the spin at once: the
// state is compared without a frame in between.
bool RoundSession::spinInto(engine::SlotState round) {
  slot().betUp();
  slot().setDebugState(round, false);
  if (!backend_.press(std::string(names::gameplay::kSpin))) return false;
  return slot().getState() == round;
}

bool RoundSession::spinIntoAnAward() {
  slot().betUp();
  const engine::testing::Rows jackpot2 = {"00200", "88888", "00200"};  // the middle line is line 1
  // The grid is pushed for the current bet, so betUp() has to come before it.
  engine::testing::pushGrid(random_.forced(), jackpot2, slot().getBet());
  if (!backend_.press(std::string(names::gameplay::kSpin))) return false;
  // Waits through step() and not the backend, so that the award is counted in awardsShown_. The
  // limit is 600 frames, ten seconds.
  for (int frame = 0; frame < 60 * 10 && !machine().awardingJackpot; ++frame) step();
  return machine().awardingJackpot && slot().getJackpot2Prize() > 0;
}

// BET alone is not enough: a round that plays itself is back in BET while its screen is still
// open, so the screen and the award flags are checked too.
bool RoundSession::idle() {
  const machine::gManager& m = machine();
  return slot().getState() == engine::SlotState::BET && !manager().currentBonus && !m.awardingBonus &&
         !m.awardingSena && !m.awardingJackpot && m.fastForward == 0;
}

void RoundSession::step() {
  backend_.step();
  statesSeen_.insert(slot().getState());
  const machine::gManager& m = machine();
  const bool awarding = m.awardingSena || m.awardingJackpot;
  // Adds 1 only on the frame where an award begins: flags of 0, 1, 1, 0, 1 over five frames count
  // two. A jackpot followed by a sena card with no frame between them would count as one.
  awardsShown_ += awarding && !awarding_;
  awarding_ = awarding;
  if (!m.awardingBonus || !manager().currentBonus) {
    // Forgetting the screen makes the next one start its wait from zero, even if it were allocated
    // at the same address.
    screen_ = nullptr;
    return;
  }
  if (manager().currentBonus.get() != screen_) {
    screen_ = manager().currentBonus.get();
    sinceMove_ = 0;
  }
  sinceMove_ += kFrameSeconds;
  if (sinceMove_ < kMoveSeconds) return;
  sinceMove_ = 0;
  move();
}

void RoundSession::move() {
  if (!moves_.empty()) {
    for (const std::int32_t draw : moves_.front()) random_.forced().push(draw);
    moves_.erase(moves_.begin());
  }
  const std::string root = screen_->name() + "/" + std::string(names::kFit) + "/";
  switch (slot().getState()) {
    case engine::SlotState::BONUS1: {
      // Takes the first sun whose value is zero: 10, 20, 0 gives sun 3. The bound stops the search
      // at sun 12 when the eleven before it are picked.
      int n = 1;
      while (n < 12 && slot().getBonusValues()[static_cast<std::size_t>(n - 1)] != 0) ++n;
      backend_.press(fmt::format("{}{}/{}", root, names::pick::kSuns, n));
      break;
    }
    case engine::SlotState::BONUS2:
      backend_.press(fmt::format("{}{}/3", root, names::pick::kFrogs));
      break;
    case engine::SlotState::BONUS3:
      backend_.press(fmt::format("{}{}/2", root, names::pick::kFrogs));
      break;
    case engine::SlotState::BONUS6:
      backend_.pressKey(platform::Key::Enter);  // the focus is on the dice
      break;
    case engine::SlotState::BONUS4:
    case engine::SlotState::BONUS5:
      break;  // they play by themselves
    case engine::SlotState::BET:
      backend_.pressKey(platform::Key::Enter);  // hands the finished round back
      break;
  }
}

bool RoundSession::playOut(double maxSeconds) {
  for (double t = 0; t < maxSeconds; t += kFrameSeconds) {
    // Steps before asking, so at least one frame runs even if the machine is already idle.
    step();
    if (idle()) return true;
  }
  return false;
}

}  // namespace resume_test
