#include "shell/prize_rules.h"

#include <algorithm>

#include "engine/prize_evaluator.h"
#include "engine/slot_defs.h"

namespace shell {
namespace {

using engine::SlotDefs;

struct RowShape {
  int icon = -1;
  int reels = 0;
};

RowShape shapeOf(const std::int32_t (&row)[9]) {
  RowShape shape;
  for (int k = 0; k < 5; ++k) {
    if (row[k] <= 0) continue;
    shape.icon = row[k] - 1;
    ++shape.reels;
  }
  return shape;
}

}  // namespace

std::vector<BonusTrigger> bonusTriggers() {
  std::vector<BonusTrigger> out;
  const auto addOnce = [&out](const BonusTrigger& t) {
    const bool seen = std::any_of(out.begin(), out.end(), [&t](const BonusTrigger& o) {
      return o.state == t.state && o.icon == t.icon && o.reels == t.reels && o.column == t.column;
    });
    if (!seen) out.push_back(t);
  };
  for (const auto& row : SlotDefs::prizeLine) {
    if (row[8] >= 0) continue;
    const RowShape shape = shapeOf(row);
    addOnce({engine::bonusStateForCode(-row[8]), shape.icon, shape.reels, false, -row[8] % 10});
  }
  for (int icon = 0; icon < 10; ++icon) {
    const std::int32_t prize = SlotDefs::prizeCol[icon][3];
    if (prize < 0) addOnce({engine::bonusStateForCode(-prize), icon, 3, true, -prize % 10});
  }
  return out;
}

std::vector<JackpotRule> jackpotRules() {
  constexpr std::int32_t kMinimum[3] = {SlotDefs::JACKPOT1_MIN, SlotDefs::JACKPOT2_MIN, SlotDefs::JACKPOT3_MIN};
  std::vector<JackpotRule> out;
  for (const auto& row : SlotDefs::prizeLine) {
    const int level = row[7];
    if (row[8] != 0 || level < 1 || level > 3) continue;
    if (std::any_of(out.begin(), out.end(), [level](const JackpotRule& r) { return r.level == level; })) continue;
    const RowShape shape = shapeOf(row);
    out.push_back({level, shape.icon, shape.reels, static_cast<std::uint32_t>(kMinimum[level - 1] / 100)});
  }
  std::sort(out.begin(), out.end(), [](const JackpotRule& a, const JackpotRule& b) { return a.level < b.level; });
  return out;
}

}  // namespace shell
