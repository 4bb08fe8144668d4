#include "engine/prize_evaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "engine/slot_defs.h"

namespace engine {
namespace {

constexpr int kPaytableRows = static_cast<int>(std::size(SlotDefs::prizeLine));
constexpr int kLineKeys = 100000;  // five icons of a line as decimal digits, reel 0 first

constexpr int lineKey(const std::uint8_t (&icons)[5]) {
  return (((icons[0] * 10 + icons[1]) * 10 + icons[2]) * 10 + icons[3]) * 10 + icons[4];
}

// Built by writing every row's matches from the last row up, so an earlier row overwrites a
// later one and each key keeps its first match.
constexpr std::array<std::int8_t, kLineKeys> buildFirstRow() {
  std::array<std::int8_t, kLineKeys> table{};
  for (auto& row : table) row = -1;
  for (int r = kPaytableRows - 1; r >= 0; --r) {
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

constexpr std::array<RowEffect, kPaytableRows> buildRowEffects() {
  std::array<RowEffect, kPaytableRows> effects{};
  for (int r = 0; r < kPaytableRows; ++r) {
    const auto& pattern = SlotDefs::prizeLine[r];
    std::uint8_t named = 0;
    for (int k = 0; k < 5; ++k) {
      if (pattern[k] > 0) named = static_cast<std::uint8_t>(named | (1u << k));
    }
    effects[r] = {pattern[SlotDefs::LINE_PRIZE], static_cast<std::uint8_t>(pattern[SlotDefs::LINE_JACKPOT]), named};
  }
  return effects;
}

constexpr std::array<RowEffect, kPaytableRows> kRowEffects = buildRowEffects();

// Winning cells of pay line j for each set of named reels.
constexpr std::array<std::array<std::uint16_t, 32>, kPayLines> buildLineCells() {
  std::array<std::array<std::uint16_t, 32>, kPayLines> cells{};
  for (int j = 0; j < kPayLines; ++j) {
    for (unsigned named = 0; named < 32; ++named) {
      unsigned bits = 0;
      for (int k = 0; k < 5; ++k) {
        if (named & (1u << k)) bits |= 1u << cellIndex(k, SlotDefs::line[j][k]);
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
  const bool jackpotOn = isJackpotOn(lines, bet);

  // Each cell's icon as its reel's decimal digit of a line key, so a key is five additions.
  constexpr std::int32_t kDigit[5] = {10000, 1000, 100, 10, 1};
  std::int32_t digits[5][3];
  for (int k = 0; k < 5; ++k) {
    for (int row = 0; row < 3; ++row) digits[k][row] = grid[k][row] * kDigit[k];
  }
  // Every look-up before the first branch on one, so their cache misses overlap. Unrolled,
  // the line table's rows become constants.
  std::array<std::int8_t, kPayLines> firstRows;
  std::uint32_t matched = 0;  // bit j: pay line j matches a row
#pragma GCC unroll 20
  for (int j = 0; j < kPayLines; ++j) {
    const auto& rows = SlotDefs::line[j];
    firstRows[j] = kFirstRow[digits[0][rows[0]] + digits[1][rows[1]] + digits[2][rows[2]] + digits[3][rows[3]] +
                             digits[4][rows[4]]];
    matched |= static_cast<std::uint32_t>(firstRows[j] >= 0) << j;
  }
  // Only the matching lines, in line order: no branch on every losing line.
  matched &= (1u << std::min<int>(lines, kPayLines)) - 1;
  for (; matched != 0; matched &= matched - 1) {
    const int j = std::countr_zero(matched);
    const int r = firstRows[j];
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

  for (int c = 0; c < kColumnLines && c + kPayLines < lines; ++c) {
    const std::uint8_t icon = grid[c][0];
    if (grid[c][1] != icon || grid[c][2] != icon) continue;
    const std::int32_t prize = SlotDefs::prizeCol[icon][SlotDefs::COL_PRIZE];
    if (prize > 0) {
      ev.slotPrize += static_cast<std::uint32_t>(prize);
    } else if (prize < 0 && !addBonusState(ev, -prize)) {
      return false;
    }
    ev.linePrizeMask |= 1u << (kPayLines + c);
    for (int row = 0; row < kRows; ++row) ev.iconPrizeMask |= 1u << cellIndex(c, row);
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
