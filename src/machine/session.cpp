/*
 * Feeds the session meter from the wall clock, the last input and the engine's totals, on a timer
 * and whenever a screen asks.
 */
#include "machine/session.h"

#include "names/names.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {

PlayTotals playTotals(const engine::Slot& slot) {
  const engine::SlotStats stats = slot.stats();
  return {stats.hands, stats.creditIn, stats.creditOut};
}

void Session::start() {
  gm_ = runtime().findComponent<shell::GameManager>(names::kController);
  beforeLastSpin_ = totals();
  // The engine's totals at start become the base, so earlier spins stay out of the figures.
  meter_.emplace(now(), beforeLastSpin_);
  startRoutine(watch());
}

SessionMeter::Time Session::now() const { return runtime().wallClock().now().toUtc(); }

shell::ChoiceStore& Session::choices() { return gm_->Choices(); }

PlayTotals Session::totals() const { return gm_ && gm_->slot ? playTotals(*gm_->slot) : PlayTotals{}; }

SessionMeter* Session::observe() {
  if (!meter_) return nullptr;
  // Read again at each observation, so a changed interval applies without a restart.
  meter_->setCheckInterval(std::chrono::minutes{choices().read(shell::kRealityCheckChoice)});
  meter_->observe(now(), runtime().lastInputAt());
  return &*meter_;
}

void Session::notePlayedSpin(const PlayTotals& before) {
  beforeLastSpin_ = before;
  // After activity at 12:00, a spin at 12:40 starts a new session from `before`, so it counts as
  // spin 1.
  if (observe()) meter_->notePlayedSpin(now(), before);
}

platform::Routine Session::watch() {
  for (;;) {
    co_await platform::wait(kWatchSeconds);
    observe();
  }
}

}  // namespace machine
