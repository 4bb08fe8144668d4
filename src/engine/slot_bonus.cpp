// The picks of the six bonus rounds. Each credits its prize at once and saves.
#include <utility>

#include "engine/math_model.h"
#include "engine/saturating.h"
#include "engine/slot.h"
#include "platform/debug_assert.h"

namespace engine {
namespace {

// A draw from the wide range with its chance, else from the narrow one.
std::int32_t drawSplit(platform::Random& random, const SplitRange& split) {
  // range leaves out its upper bound, so the draw is 0 to 99 and wideChance is a percentage: at
  // 20, the draws 80 to 99 take the wide range and the other eighty the narrow one.
  const auto& range = random.range(0, 100) >= 100 - split.wideChance ? split.wide : split.narrow;
  // Both ends of the chosen range can come up, hence the + 1.
  return random.range(range[0], range[1] + 1);
}

bool isLowFrog(std::int32_t frogClass) { return frogClass == 0 || frogClass == 1; }

}  // namespace

// bonusTotal must be the creditOutBonus member itself, not a copy: bonusRoundName finds the
// round's number by comparing its address with those six members.
void Slot::payBonus(std::uint32_t amount, std::int64_t& bonusTotal) {
  const std::uint32_t before = data.credit;
  data.credit = addSaturating(data.credit, amount);
  // Counts what reached the credit, which stops at its cap.
  data.creditOut += data.credit - before;
  bonusTotal += data.credit - before;
  if (data.credit != before) logCredit(before, bonusRoundName(bonusTotal));
}

// The one round that can take several picks. It stays in BONUS1 until a value below 1 is drawn or
// the last allowed pick is made, and a zero in bonusValues marks a sun not yet picked.
std::int32_t Slot::bonus1Pick(std::uint32_t pos) {
  if (data.state != SlotState::BONUS1) return -1;
  if (pos >= static_cast<std::uint32_t>(kSuns)) return -2;
  if (data.bonusValues[pos] != 0) return -3;

  // Counts the winning suns before this pick. A losing pick ends the round, so a count of zero
  // means the first pick, and the round is counted once however many picks follow.
  int goodSuns = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kSuns); ++i) goodSuns += data.bonusValues[i] > 0;
  if (goodSuns == 0) countBonus1 += 1;

  const auto& suns = math_.tables().bonus.sunValues;
  const std::int32_t value = suns[static_cast<std::size_t>(random_.range(0, static_cast<std::int32_t>(suns.size())))];
  data.bonusValues[pos] = value;
  std::uint32_t amount = 0;
  if (value >= 1) {
    // With multiplier 2, bet 5 and value 3 this sun pays 30. The first factor is widened so that
    // the product is computed unsigned.
    amount = std::uint32_t{data.bonusMultiplier} * data.bet * static_cast<std::uint32_t>(value);
    // Summed over the picks, while payBonus gets this pick's amount alone, so earlier suns are not
    // paid again.
    data.bonusPrize += amount;
    payBonus(amount, creditOutBonus1);
  } else {
    data.state = SlotState::BET;
  }
  // goodSuns leaves out the sun just picked, so 1 is added for it. After a losing pick the state
  // is already BET and this changes nothing.
  if (goodSuns + 1 >= kLastSunPick) data.state = SlotState::BET;
  saveRoundStep(SlotState::BONUS1, static_cast<std::int32_t>(pos), value, amount);
  return 0;
}

namespace {

// One class to each frog.
void shuffleFrogs(BonusValues& values, platform::Random& random) {
  for (std::int32_t i = 0; i < kFrogs; ++i) values[static_cast<std::size_t>(i)] = i;
  // Swaps only reorder the values, so each class stays on exactly one frog.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kFrogs); ++i)
    std::swap(values[i], values[static_cast<std::size_t>(random.range(0, kFrogs))]);
}

}  // namespace

std::int32_t Slot::bonus2Pick(std::uint32_t pos) {
  if (data.state != SlotState::BONUS2) return -1;
  if (pos >= static_cast<std::uint32_t>(kFrogs)) return -2;

  auto& frogs = data.bonusValues;
  shuffleFrogs(frogs, random_);
  // A second chance moves a low class away from the picked frog.
  if (isLowFrog(frogs[pos]) && random_.range(0, 100) < math_.tables().bonus.frogSecondChance) {
    // Only classes 0 and 1 are low and the picked frog holds one of them, so at most one neighbour
    // can be low. If the pick holds 1 and the next frog 0, the frog after that is high and is
    // swapped in.
    std::uint32_t k = (pos + 1) % kFrogs;
    if (isLowFrog(frogs[k])) k = (k + 1) % kFrogs;
    std::swap(frogs[pos], frogs[k]);
  }

  const std::int32_t frogClass = frogs[pos];
  SLOT_DEBUG_ASSERT(frogClass >= 0 && frogClass < kFrogs, "frog class outside the frog tables");
  countBonus2 += 1;
  // The leading class pays nothing here and opens BONUS3 instead. bonusPrize is left as it was,
  // which is why the saved step passes 0 for this class.
  if (frogClass == kLeadingFrogClass) {
    data.state = SlotState::BONUS3;
  } else {
    data.bonusPrize = static_cast<std::uint32_t>(math_.tables().bonus.frogPrize[static_cast<std::size_t>(frogClass)]) *
                      data.bonusMultiplier * data.bet;
    data.state = SlotState::BET;
    payBonus(data.bonusPrize, creditOutBonus2);
  }
  saveRoundStep(SlotState::BONUS2, static_cast<std::int32_t>(pos), frogClass,
                frogClass == kLeadingFrogClass ? 0 : data.bonusPrize);
  return 0;
}

std::int32_t Slot::bonus3Pick(std::uint32_t pos) {
  if (data.state != SlotState::BONUS3) return -1;
  if (pos >= static_cast<std::uint32_t>(kFrogs)) return -2;

  // A fresh shuffle replaces the classes of the previous round, so what was seen there tells
  // nothing about this pick. No second chance applies.
  shuffleFrogs(data.bonusValues, random_);
  SLOT_DEBUG_ASSERT(data.bonusValues[pos] >= 0 && data.bonusValues[pos] < kFrogs, "frog class outside the frog tables");
  data.state = SlotState::BET;
  const auto frogClass = static_cast<std::size_t>(data.bonusValues[pos]);
  data.bonusPrize =
      static_cast<std::uint32_t>(math_.tables().bonus.followOnFrogPrize[frogClass]) * data.bonusMultiplier * data.bet;
  payBonus(data.bonusPrize, creditOutBonus3);
  countBonus3 += 1;
  saveRoundStep(SlotState::BONUS3, static_cast<std::int32_t>(pos), data.bonusValues[pos], data.bonusPrize);
  return 0;
}

std::int32_t Slot::bonus4Pick() {
  if (data.state != SlotState::BONUS4) return -1;
  const auto& roulette = math_.tables().bonus.roulette;
  // Both ends are included: for limits 5 and 20 the draw is 0 to 15, then 5 is added.
  data.bonusValues[0] = random_.range(0, roulette[1] - roulette[0] + 1) + roulette[0];
  data.state = SlotState::BET;
  data.bonusPrize = static_cast<std::uint32_t>(data.bonusValues[0]) * data.bonusMultiplier * data.bet;
  payBonus(data.bonusPrize, creditOutBonus4);
  countBonus4 += 1;
  // The -1 stands for no position, as this round offers no choice.
  saveRoundStep(SlotState::BONUS4, -1, data.bonusValues[0], data.bonusPrize);
  return 0;
}

std::int32_t Slot::bonus5Pick() {
  if (data.state != SlotState::BONUS5) return -1;
  // The first value is the stake-scaled base and the second the factor. With multiplier 3, bet 2
  // and a base of 10 the first is 60, and a factor of 4 pays 240.
  data.bonusValues[0] = static_cast<std::int32_t>(data.bonusMultiplier * data.bet * math_.tables().bonus.jaguarBase);
  data.bonusValues[1] = drawSplit(random_, math_.tables().bonus.jaguarFactor);
  data.state = SlotState::BET;
  data.bonusPrize = static_cast<std::uint32_t>(data.bonusValues[0]) * static_cast<std::uint32_t>(data.bonusValues[1]);
  payBonus(data.bonusPrize, creditOutBonus5);
  countBonus5 += 1;
  saveRoundStep(SlotState::BONUS5, -1, data.bonusValues[1], data.bonusPrize);
  return 0;
}

std::int32_t Slot::bonus6Pick() {
  if (data.state != SlotState::BONUS6) return -1;
  const std::int32_t face = drawSplit(random_, math_.tables().bonus.diceFace);
  data.bonusValues[0] = face;
  data.state = SlotState::BET;
  // The spin already paid its line prize once; the dice adds face - 1 more.
  data.bonusPrize = data.slotPrize * static_cast<std::uint32_t>(face - 1);
  // A face of 1 gives a prize of 0: the credit stays the same and no credit line is logged, but
  // the round is still counted and saved.
  payBonus(data.bonusPrize, creditOutBonus6);
  countBonus6 += 1;
  saveRoundStep(SlotState::BONUS6, -1, face, data.bonusPrize);
  return 0;
}

}  // namespace engine
