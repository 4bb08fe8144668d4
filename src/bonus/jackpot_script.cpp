/*
 * Turns the engine's jackpot into the count the award screen runs, and logs the figures.
 */
#include "bonus/jackpot_script.h"

#include <string>

#include "platform/label.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace bonus {

// gm is null until startFrame has found it.
platform::AudioClipRef JackpotScript::fanfare() const { return gm ? gm->jackpotFanfare : nullptr; }

AwardCount JackpotScript::takePrize() {
  const std::uint32_t jackpot1 = slot().getJackpot1Prize();
  const std::uint32_t jackpot2 = slot().getJackpot2Prize();
  AwardCount count;
  count.credits = jackpot1 + jackpot2;  // only one level pays per spin
  // Whole units only: 12345 credits give 123 units, and the award screen's last step adds the
  // remaining 45 to the credit label.
  count.units = count.credits / 100;
  count.creditsPerUnit = 100;
  count.largeStep = 1000;
  if (BonusText) BonusText->text = std::to_string(count.units);
  platform::Log& log = runtime().log();
  log.line(std::to_string(count.units));
  log.line(std::to_string(jackpot1));
  log.line(std::to_string(jackpot2));
  return count;
}

}  // namespace bonus
