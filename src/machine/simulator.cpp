// The in-game simulator: a long run of real spins and bonus rounds with no presentation,
// then the statistics in the log.

#include <fmt/format.h>

#include "engine/bonus_autoplay.h"
#include "machine/g_manager.h"
#include "platform/runtime.h"

namespace machine {

platform::Routine gManager::simulator() {
  platform::Log& log = runtime().log();
  log.line("SIMULATING START. PLEASE WAIT!");
  const std::int32_t iterations = 100000;
  std::int32_t loopCount = 0;
  bool looping = true;
  for (int i = 0; i < 5; ++i) slot_->betUp();
  log.line(fmt::format("LINES {} BET {}", slot_->getLines(), slot_->getBet()));
  while (looping) {
    if (slot_->getState() == engine::SlotState::BET) {
      if (slot_->hands >= static_cast<std::uint32_t>(iterations)) {
        looping = false;
      } else {
        if (slot_->getCredit() < slot_->getBetPrice()) slot_->addCredit(2000, "simulator top-up");
        if (slot_->play() != 0) {
          log.line(fmt::format("Fail to play (no credit?) {}", slot_->getCredit()));
          looping = false;
        }
      }
    } else {
      // A stray follow-on frog state is played too, so the run always comes back to BET.
      engine::playBonusTurn(*slot_);
    }
    loopCount += 1;
    if (loopCount % 500 == 0) co_await platform::wait(0.05);
  }
  slot_->printStats();
  log.line("SIMULATING END");
}

}  // namespace machine
