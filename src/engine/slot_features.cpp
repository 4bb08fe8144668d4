// Sena, bad luck, credit top-ups and the debug hooks.
#include <fmt/format.h>

#include "engine/saturating.h"
#include "engine/slot.h"

namespace engine {
namespace {

constexpr std::uint16_t kFullCard = 0x3f;

}  // namespace

void Slot::playSena() {
  senaPrize = 0;
  if (!isSenaOn()) return;
  const Sena& sena = math_.tables().sena;
  data.lastSena = static_cast<std::uint16_t>(random_.range(1, 91));

  // Two damping passes make hits rare, and rarer once the card is started.
  for (const std::uint8_t number : data.sena) {
    if (number == data.lastSena && random_.range(0, 100) < sena.firstPassRedraw - data.bet) {
      data.lastSena = static_cast<std::uint16_t>(random_.range(1, 91));
    }
  }
  for (std::size_t i = 0; i < data.sena.size(); ++i) {
    if (data.sena[i] != data.lastSena || (data.senaMask & (1u << i)) != 0) continue;
    const std::int32_t r = random_.range(0, 100);
    if (r < (data.senaMask == 0 ? sena.redrawEmptyCard : sena.redrawStartedCard))
      data.lastSena = static_cast<std::uint16_t>(random_.range(1, 91));
  }

  if (debugSena) {
    for (std::size_t i = 0; i < data.sena.size(); ++i) {
      if ((data.senaMask & (1u << i)) == 0) {
        data.lastSena = data.sena[i];
        break;
      }
    }
    debugSena = false;
  }

  for (std::size_t i = 0; i < data.sena.size(); ++i) {
    if (data.sena[i] != data.lastSena) continue;
    data.senaMask = static_cast<std::uint16_t>(data.senaMask | (1u << i));
    if ((data.senaMask & kFullCard) == kFullCard) {
      senaPrize = sena.prize;
      countSena += 1;
      randSena();
    }
  }
}

void Slot::playBadLuck() {
  badLuckPrize = 0;
  badLuckId = 0;
  if (data.lines != kMaxLines) return;

  const std::int32_t i = getBadLuckIndex();
  std::uint8_t& count = data.badLuckCount[i];
  const bool won = data.slotPrize != 0 || data.state != SlotState::BET;
  count = static_cast<std::uint8_t>(won ? 0 : count + 1);

  const BadLuck& table = math_.tables().badLuck;
  const std::int32_t n = count;
  for (std::size_t t = 0; t < table.count.size(); ++t) {
    if (table.count[t] != n) continue;
    badLuckPrize = static_cast<std::uint32_t>(table.prize[t]) * data.bet;
    badLuckId = n;
    countBadLuck[t] += 1;
  }
  if (n >= table.count.back()) count = 0;
}

std::uint32_t Slot::nextDailyCredit() {
  const std::uint32_t current = now();
  // A collection later than the clock (the clock was ahead then, or has been set back since)
  // would hold the credit back until the clock caught up, a year if need be: the wait starts
  // again from now instead.
  if (current < data.lastDailyCredit) {
    log_.line(fmt::format("Daily credit: the last collection ({}) is later than the clock ({}); the wait starts now",
                          data.lastDailyCredit, current));
    data.lastDailyCredit = current;
  }
  const std::uint32_t elapsed = current - data.lastDailyCredit;
  std::uint32_t wait = elapsed < kDailyInterval ? kDailyInterval - elapsed : 0;
  // Nor does putting the clock right again pay twice: never within an interval after the
  // latest collection, which the clock may reach again before this wait is over.
  const std::int64_t sinceLatest = std::int64_t{current} - latestDailyCredit_;
  if (sinceLatest >= -std::int64_t{kDailyInterval} && sinceLatest < kDailyInterval) {
    wait = std::max(wait, static_cast<std::uint32_t>(kDailyInterval - sinceLatest));
  }
  // Logged when the answer changes kind, not on each of the store's polls.
  const DailyStatus status = wait == 0 ? DailyStatus::kDue : DailyStatus::kWaiting;
  if (status != dailyLogged_) {
    dailyLogged_ = status;
    log_.line(fmt::format("{} {}", elapsed, data.lastDailyCredit));
  }
  return wait;
}

std::int32_t Slot::addDailyCredit(std::uint32_t value) {
  if (nextDailyCredit() != 0) return -1;
  topUp(value, "daily reward");
  data.lastDailyCredit = now();
  latestDailyCredit_ = std::max(latestDailyCredit_, data.lastDailyCredit);
  latestDailyToSave_ = true;
  save();
  return 0;
}

// Top-ups save at once: a reward or pack taken just before the game closes must not be lost.
void Slot::AddRewardCredit() {
  topUp(kRewardCredit, "video");
  save();
}

void Slot::addCredit(std::uint32_t value, std::string_view source) {
  topUp(value, source);
  save();
}

void Slot::topUp(std::uint32_t value, std::string_view source) {
  const std::uint32_t before = data.credit;
  data.credit = addSaturating(data.credit, value);
  creditTopUp += data.credit - before;
  logCredit(before, source);
}

void Slot::debugCredit(std::uint32_t value) {
  const std::uint32_t before = data.credit;
  data.credit = value;
  logCredit(before, "set for debugging");
}

void Slot::setDebugState(SlotState state, bool jack) {
  if (state != SlotState::BONUS3) debugState = state;
  debugJackpot = jack;
}

void Slot::setDebugSena(bool senaDb) { debugSena = senaDb; }

}  // namespace engine
