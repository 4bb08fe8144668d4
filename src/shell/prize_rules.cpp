/*
 * Derives the bonus and jackpot rules from the paytable and column prizes. Rows are reduced to an
 * icon and a reel count, which drops their position on the line, and repeats are then left out.
 */
#include "shell/prize_rules.h"

#include <algorithm>

#include "engine/prize_evaluator.h"

namespace shell {
namespace {

struct RowShape {
  int icon = -1;
  int reels = 0;
};

// Counts the places that ask for a definite icon and keeps the last one seen, so it suits rows
// built on a single icon. A row of nothing but kAnyIcon gives -1 and 0.
RowShape shapeOf(const engine::PaytableRow& row) {
  RowShape shape;
  for (const std::int8_t icon : row.icons) {
    if (icon == engine::kAnyIcon) continue;
    shape.icon = icon;
    ++shape.reels;
  }
  return shape;
}

}  // namespace

std::vector<BonusTrigger> bonusTriggers(const engine::MathTables& tables) {
  std::vector<BonusTrigger> out;
  // Steps are not compared: of two triggers that differ only there, the first stays.
  const auto addOnce = [&out](const BonusTrigger& t) {
    const bool seen = std::any_of(out.begin(), out.end(), [&t](const BonusTrigger& o) {
      return o.state == t.state && o.icon == t.icon && o.reels == t.reels && o.column == t.column;
    });
    if (!seen) out.push_back(t);
  };
  for (const engine::PaytableRow& row : tables.paytable) {
    if (row.bonus == 0) continue;
    const RowShape shape = shapeOf(row);
    // The code's last digit is the number of steps: one ending in 3 adds 3.
    addOnce({engine::bonusStateForCode(row.bonus), shape.icon, shape.reels, false, row.bonus % 10});
  }
  for (int icon = 0; icon < engine::kIcons; ++icon) {
    const std::int32_t code = tables.columns[static_cast<std::size_t>(icon)].bonus;
    if (code != 0) addOnce({engine::bonusStateForCode(code), icon, 3, true, code % 10});
  }
  return out;
}

std::vector<JackpotRule> jackpotRules(const engine::MathTables& tables) {
  std::vector<JackpotRule> out;
  for (const engine::PaytableRow& row : tables.paytable) {
    const int level = row.jackpot;
    if (level < 1 || level > 3) continue;
    // The first row found for a level describes it; later ones are passed over.
    if (std::any_of(out.begin(), out.end(), [level](const JackpotRule& r) { return r.level == level; })) continue;
    const RowShape shape = shapeOf(row);
    out.push_back({level, shape.icon, shape.reels,
                   static_cast<std::uint32_t>(tables.jackpotMinimum[static_cast<std::size_t>(level - 1)] / 100)});
  }
  std::sort(out.begin(), out.end(), [](const JackpotRule& a, const JackpotRule& b) { return a.level < b.level; });
  return out;
}

}  // namespace shell
