/*
 * Plays one spin from stake to saved result. play() takes the stake, and newSpin() redraws the
 * grid until isAccepted() lets one through or the draw limit is reached. The jackpot, sena and
 * bad-luck steps then leave their prizes in members, which play() adds up and credits together.
 * The order matters: payOutJackpot() reads the payJackpot that newSpin() sets, and playBadLuck()
 * reads the new slotPrize and state. A spin that enters a bonus leaves the state other than BET,
 * and play() answers -2 until it is BET again.
 */
#include <fmt/format.h>

#include "engine/saturating.h"
#include "engine/slot.h"

namespace engine {

std::int32_t Slot::play() {
  const std::uint32_t stake = getBetPrice();
  if (!initialized) return -1;
  if (data.state != SlotState::BET) return -2;
  if (data.credit < stake) return -3;

  const std::uint32_t creditBeforeSpin = data.credit;
  data.credit -= stake;
  // Each pot grows by the whole stake but is counted in hundredths, as payOutJackpot() divides by
  // 100: a stake of 50 adds half a credit to each.
  data.jackpot1 = addSaturating(data.jackpot1, stake);
  data.jackpot2 = addSaturating(data.jackpot2, stake);
  data.jackpot3 = addSaturating(data.jackpot3, stake);
  data.creditIn += stake;
  hands += 1;

  newSpin();
  payOutJackpot();
  if (USE_SENA) playSena();
  if (USE_BADLUCK) playBadLuck();
  if (data.state != SlotState::BET) initBonus();

  // Widening the first term makes the whole sum 64-bit, so large prizes cannot wrap before
  // addSaturating() caps the credit.
  const std::uint64_t total = std::uint64_t{data.slotPrize} + jackpotWon + senaPrize + badLuckPrize;
  const std::uint32_t before = data.credit;
  data.credit = addSaturating(data.credit, total);
  // At the credit's cap only part of the prizes arrives; the statistics count that part,
  // source by source in this order.
  std::uint64_t received = data.credit - before;
  data.creditOut += static_cast<std::int64_t>(received);
  // With room for 100 credits, a slotPrize of 80 and a jackpotWon of 50, the slot figure gets 80,
  // the jackpot figure 20 and the later sources 0.
  creditOutSlot += static_cast<std::int64_t>(takeUpTo(received, data.slotPrize));
  creditOutJackpot += static_cast<std::int64_t>(takeUpTo(received, jackpotWon));
  creditOutSena += static_cast<std::int64_t>(takeUpTo(received, senaPrize));
  creditOutBadLuck += static_cast<std::int64_t>(takeUpTo(received, badLuckPrize));
  logCredit(creditBeforeSpin, "spin");
  spinNumber_ += 1;
  // The simulator's millions of spins keep no history.
  if (!saveGame_ || simulator) {
    saveAfterDraws();
    return 0;
  }
  lastSpin_ = recordSpin(creditBeforeSpin, stake);
  saveAfterDraws(&*lastSpin_);
  return 0;
}

void Slot::newSpin() {
  const Acceptance& acceptance = math_.tables().acceptance;
  const std::int32_t difficulty = isJackpotOn() ? acceptance.difficultyJackpotOn : acceptance.difficultyJackpotOff;
  if (showDifficult) {
    log_.line(fmt::format("Difficult: {}", difficulty));
    showDifficult = false;
  }

  Evaluation ev;
  // lastDraw counts from 0, so 4 allows five draws; the grid of the last one stands even when
  // isAccepted() refuses it.
  for (int draw = 0;; ++draw) {
    shuffleIcons();
    const bool ok = evaluateGrid(math_, data.slot, data.lines, data.bet, USE_DICE, ev);
    // The test runs on the last draw too: its random draws belong to the sequence.
    const bool accepted = isAccepted(ok, ev, difficulty);
    if (accepted || draw == acceptance.lastDraw) break;
  }

  // Multiplied only after the thresholds were tested: 40 at a bet of 5 pays 200, but isAccepted()
  // saw 40.
  data.slotPrize = ev.slotPrize * data.bet;
  data.bonusPrize = 0;
  data.bonusMultiplier = ev.bonusMultiplier;
  data.state = ev.state;
  payJackpot = ev.payJackpot;
  linePrizeMask = ev.linePrizeMask;
  iconPrizeMask = ev.iconPrizeMask;
  debugState = SlotState::BET;
  debugJackpot = false;
}

bool Slot::isAccepted(bool ok, const Evaluation& ev, std::int32_t difficulty) {
  if (!ok) return false;
  const bool stateOk = debugState == SlotState::BET || debugState == ev.state;
  // The debug checks draw no random numbers and come before the prize tests; moving them below
  // would shift the random sequence.
  if (debugJackpot && ev.payJackpot == 0 && isJackpotOn()) return false;
  if (!stateOk) return false;
  // Big wins survive less often; the draws are made only once a threshold is reached.
  const Acceptance& acceptance = math_.tables().acceptance;
  const auto prize = static_cast<std::int64_t>(ev.slotPrize);
  if (prize >= acceptance.bigWin && random_.range(0, 100) < difficulty) return false;
  // A difficulty of 30 and a share of 0.5 give 15, so about 15 in 100 such wins are refused. A
  // prize that reaches both thresholds must pass both tests.
  if (prize >= acceptance.mediumWin && static_cast<float>(difficulty) * static_cast<float>(acceptance.mediumShare) >
                                           static_cast<float>(random_.range(0, 100))) {
    return false;
  }
  if (debugBadLuck && getBadLuckCount() <= 6 && (ev.slotPrize != 0 || ev.state != SlotState::BET)) return false;
  return true;
}

void Slot::initBonus() {
  data.bonusValues.fill(0);
  if (data.state == SlotState::BONUS5) {
    data.bonusValues[0] = static_cast<std::int32_t>(data.bonusMultiplier * data.bet * math_.tables().bonus.jaguarBase);
  } else if (data.state == SlotState::BONUS6) {
    data.bonusValues[0] = static_cast<std::int32_t>(data.slotPrize);
  }
}

// payJackpot is the level won. A pot of 12345 pays 123, drops the remainder and restarts at its
// minimum. Without the zero in the default case, an earlier win would be paid again.
void Slot::payOutJackpot() {
  const auto& minimum = math_.tables().jackpotMinimum;
  switch (payJackpot) {
    case 3:
      countJackpot3 += 1;
      jackpotWon = data.jackpot3 / 100;
      data.jackpot3 = static_cast<std::uint32_t>(minimum[2]);
      break;
    case 2:
      countJackpot2 += 1;
      jackpotWon = data.jackpot2 / 100;
      data.jackpot2 = static_cast<std::uint32_t>(minimum[1]);
      break;
    case 1:
      countJackpot1 += 1;
      jackpotWon = data.jackpot1 / 100;
      data.jackpot1 = static_cast<std::uint32_t>(minimum[0]);
      break;
    default:
      jackpotWon = 0;
  }
}

}  // namespace engine
