#include "engine/prize_evaluator.h"

#include <algorithm>
#include <array>

#include "engine/slot_defs.h"

namespace engine {
namespace {

constexpr int kRows = 67;
constexpr int kPayLines = 20;
constexpr int kLineKeys = 100000;  // five icons of a line as decimal digits, reel 0 first

constexpr int lineKey(const std::uint8_t (&icons)[5]) {
  return (((icons[0] * 10 + icons[1]) * 10 + icons[2]) * 10 + icons[3]) * 10 + icons[4];
}

// Built by writing every row's matches from the last row up, so an earlier row overwrites a
// later one and each key keeps its first match.
constexpr std::array<std::int8_t, kLineKeys> buildFirstRow() {
  std::array<std::int8_t, kLineKeys> table{};
  for (auto& row : table) row = -1;
  for (int r = kRows - 1; r >= 0; --r) {
    const auto& pattern = SlotDefs::prizeLine[r];
    int wildReels = 0;
    for (int k = 0; k < 5; ++k) wildReels += pattern[k] <= 0;
    int combinations = 1;
    for (int w = 0; w < wildReels; ++w) combinations *= 10;
    for (int n = 0; n < combinations; ++n) {
      std::uint8_t icons[5]{};
      int rest = n;
      for (int k = 0; k < 5; ++k) {
        if (pattern[k] > 0) {
          icons[k] = static_cast<std::uint8_t>(pattern[k] - 1);
        } else {
          icons[k] = static_cast<std::uint8_t>(rest % 10);
          rest /= 10;
        }
      }
      table[lineKey(icons)] = static_cast<std::int8_t>(r);
    }
  }
  return table;
}

constexpr std::array<std::int8_t, kLineKeys> kFirstRow = buildFirstRow();

struct RowEffect {
  std::int32_t prize;       // > 0 credits per credit of bet, < 0 a negated bonus code, 0 a jackpot row
  std::uint8_t jackpot;     // level named when prize is 0
  std::uint8_t namedReels;  // bit k: the row names an icon on reel k
};

constexpr std::array<RowEffect, kRows> buildRowEffects() {
  std::array<RowEffect, kRows> effects{};
  for (int r = 0; r < kRows; ++r) {
    const auto& pattern = SlotDefs::prizeLine[r];
    std::uint8_t named = 0;
    for (int k = 0; k < 5; ++k) {
      if (pattern[k] > 0) named = static_cast<std::uint8_t>(named | (1u << k));
    }
    effects[r] = {pattern[8], static_cast<std::uint8_t>(pattern[7]), named};
  }
  return effects;
}

constexpr std::array<RowEffect, kRows> kRowEffects = buildRowEffects();

// Winning cells of pay line j for each set of named reels.
constexpr std::array<std::array<std::uint16_t, 32>, kPayLines> buildLineCells() {
  std::array<std::array<std::uint16_t, 32>, kPayLines> cells{};
  for (int j = 0; j < kPayLines; ++j) {
    for (unsigned named = 0; named < 32; ++named) {
      unsigned bits = 0;
      for (int k = 0; k < 5; ++k) {
        if (named & (1u << k)) bits |= 1u << (SlotDefs::line[j][k] * 5 + k);
      }
      cells[j][named] = static_cast<std::uint16_t>(bits);
    }
  }
  return cells;
}

constexpr std::array<std::array<std::uint16_t, 32>, kPayLines> kLineCells = buildLineCells();

constexpr std::uint8_t kJackpotIcon = 9;

}  // namespace

SlotState bonusStateForCode(std::int32_t code) {
  // Negative codes would truncate to tens digit 0; no table holds one.
  if (code < 0 || code / 10 > 3) return SlotState::BET;
  constexpr SlotState kTargets[4] = {SlotState::BONUS5, SlotState::BONUS1, SlotState::BONUS2, SlotState::BONUS4};
  return kTargets[code / 10];
}

bool addBonusState(Evaluation& ev, std::int32_t value) {
  const SlotState target = bonusStateForCode(value);
  if (target == SlotState::BET) return false;
  if (ev.state != SlotState::BET && ev.state != target) return false;
  ev.state = target;
  ev.bonusMultiplier = static_cast<std::uint16_t>(ev.bonusMultiplier + value % 10);
  return true;
}

int firstMatchingRow(const std::uint8_t (&icons)[5]) { return kFirstRow[lineKey(icons)]; }

bool evaluateGrid(const SlotGrid& grid, std::uint16_t lines, std::uint16_t bet, bool useDice, Evaluation& ev) {
  ev = Evaluation{};
  const bool jackpotOn = lines >= 25 && bet >= 2;

  const int payLines = std::min<int>(lines, kPayLines);
  for (int j = 0; j < payLines; ++j) {
    const auto& rows = SlotDefs::line[j];
    const std::uint8_t icons[5] = {grid[0][rows[0]], grid[1][rows[1]], grid[2][rows[2]], grid[3][rows[3]],
                                   grid[4][rows[4]]};
    const int r = kFirstRow[lineKey(icons)];
    if (r < 0) continue;
    const RowEffect& effect = kRowEffects[r];
    if (effect.prize > 0) {
      ev.slotPrize += static_cast<std::uint32_t>(effect.prize);
    } else if (effect.prize < 0) {
      if (!addBonusState(ev, -effect.prize)) return false;
    } else if (jackpotOn && effect.jackpot != 0 && (ev.payJackpot == 0 || effect.jackpot < ev.payJackpot)) {
      ev.payJackpot = effect.jackpot;
    }
    ev.linePrizeMask |= 1u << j;
    ev.iconPrizeMask |= kLineCells[j][effect.namedReels];
  }

  for (int c = 0; c < 5 && c + 20 < lines; ++c) {
    const std::uint8_t icon = grid[c][0];
    if (grid[c][1] != icon || grid[c][2] != icon) continue;
    const std::int32_t prize = SlotDefs::prizeCol[icon][3];
    if (prize > 0) {
      ev.slotPrize += static_cast<std::uint32_t>(prize);
    } else if (prize < 0 && !addBonusState(ev, -prize)) {
      return false;
    }
    ev.linePrizeMask |= 1u << (20 + c);
    ev.iconPrizeMask |= (1u << c) | (1u << (c + 5)) | (1u << (c + 10));
  }

  if (useDice && ev.slotPrize >= 20u * bet) {
    int jackpotIcons = 0;
    for (const auto& reel : grid) {
      for (const std::uint8_t icon : reel) jackpotIcons += icon == kJackpotIcon;
    }
    if (jackpotIcons >= 3) {
      if (ev.state != SlotState::BET) return false;
      ev.state = SlotState::BONUS6;
    }
  }
  return true;
}

}  // namespace engine
