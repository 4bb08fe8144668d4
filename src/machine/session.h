#pragma once
// The player's session for the whole run: sits on the controller's object "m", which
// outlives every screen, and keeps the session meter reading the wall clock and the
// player's input, also while other screens are shown. The machine screen tells it of
// every paid spin; the session plate and the reality check read it.

#include <optional>
#include <string_view>

#include "engine/slot.h"
#include "machine/session_meter.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "shell/player_choices.h"

namespace shell {
class GameManager;
}

namespace machine {

PlayTotals playTotals(const engine::Slot& slot);

class Session : public platform::Component {
 public:
  // How often the player's input is looked at while no screen asks.
  static constexpr double kWatchSeconds = 5;

  // Reads the clock, the last input and the reality check's interval; null before start.
  SessionMeter* observe();
  // A paid spin was played just now; `before` are the engine's totals just before it.
  void notePlayedSpin(const PlayTotals& before);
  // The engine's totals now (zero without an engine).
  PlayTotals totals() const;
  // The totals just before the last paid spin (at the start before any): what a screen
  // shows while that spin is still being presented.
  const PlayTotals& totalsBeforeLastSpin() const { return beforeLastSpin_; }
  // The player's choices: the controller's store, one for the run, so a bad value is logged once.
  shell::ChoiceStore& choices();

  std::string_view typeName() const override { return "Session"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  platform::Routine watch();
  SessionMeter::Time now() const;

  shell::GameManager* gm_ = nullptr;
  std::optional<SessionMeter> meter_;
  PlayTotals beforeLastSpin_;
};

}  // namespace machine
