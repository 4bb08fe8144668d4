#include "engine/prize_evaluator.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine {
namespace {

constexpr std::uint8_t kJackpotIcon = 9;

using LineCells = std::array<std::array<std::uint8_t, kReels>, kPayLines>;

constexpr LineCells builtInLineCells() {
  LineCells cells{};
  for (int j = 0; j < kPayLines; ++j) {
    for (int k = 0; k < kReels; ++k) cells[j][k] = static_cast<std::uint8_t>(k * kRows + SlotDefs::line[j][k]);
  }
  return cells;
}
constexpr LineCells kBuiltInLineCells = builtInLineCells();

// The first matching row of every pay line, all looked up before the first branch on one so
// that their cache misses overlap; returns bit j set where line j matches. With the built-in
// lines, unrolled, the cells become constants.
template <bool kBuiltInLines>
std::uint32_t lookUpLines(const SlotMath& math, const std::int32_t (&digits)[kCells],
                          std::array<std::int8_t, kPayLines>& firstRows) {
  const std::int8_t* firstRow = math.firstRows();
  const LineCells& lines = kBuiltInLines ? kBuiltInLineCells : math.lineCells();
  std::uint32_t matched = 0;
#pragma GCC unroll 20
  for (int j = 0; j < kPayLines; ++j) {
    const auto& cells = lines[j];
    firstRows[j] =
        firstRow[digits[cells[0]] + digits[cells[1]] + digits[cells[2]] + digits[cells[3]] + digits[cells[4]]];
    matched |= static_cast<std::uint32_t>(firstRows[j] >= 0) << j;
  }
  return matched;
}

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

int firstMatchingRow(const std::uint8_t (&icons)[kReels]) {
  return SlotMath::builtIn().firstRow(SlotMath::lineKey(icons));
}

bool evaluateGrid(const SlotGrid& grid, std::uint16_t lines, std::uint16_t bet, bool useDice, Evaluation& ev) {
  return evaluateGrid(SlotMath::builtIn(), grid, lines, bet, useDice, ev);
}

bool evaluateGrid(const SlotMath& math, const SlotGrid& grid, std::uint16_t lines, std::uint16_t bet, bool useDice,
                  Evaluation& ev) {
  ev = Evaluation{};
  const MathTables& tables = math.tables();
  const bool jackpotOn = math.isJackpotOn(lines, bet);

  // Each cell's icon as its reel's decimal digit of a line key, reel-major, so a key is five
  // additions.
  constexpr std::int32_t kDigit[kReels] = {10000, 1000, 100, 10, 1};
  std::int32_t digits[kCells];
  for (int k = 0; k < kReels; ++k) {
    for (int row = 0; row < kRows; ++row) digits[k * kRows + row] = grid[k][row] * kDigit[k];
  }
  std::array<std::int8_t, kPayLines> firstRows;
  std::uint32_t matched =
      math.hasBuiltInLines() ? lookUpLines<true>(math, digits, firstRows) : lookUpLines<false>(math, digits, firstRows);
  // Only the matching lines, in line order: no branch on every losing line.
  matched &= (1u << std::min<int>(lines, kPayLines)) - 1;
  for (; matched != 0; matched &= matched - 1) {
    const int j = std::countr_zero(matched);
    const int r = firstRows[j];
    const SlotMath::RowEffect& effect = math.rowEffect(r);
    if (effect.prize > 0) {
      ev.slotPrize += static_cast<std::uint32_t>(effect.prize);
    } else if (effect.prize < 0) {
      if (!addBonusState(ev, -effect.prize)) return false;
    } else if (jackpotOn && effect.jackpot != 0 && (ev.payJackpot == 0 || effect.jackpot < ev.payJackpot)) {
      ev.payJackpot = effect.jackpot;
    }
    ev.linePrizeMask |= 1u << j;
    ev.iconPrizeMask |= math.lineWinCells(j, effect.namedReels);
  }

  for (int c = 0; c < kColumnLines && c + kPayLines < lines; ++c) {
    const std::uint8_t icon = grid[c][0];
    if (grid[c][1] != icon || grid[c][2] != icon) continue;
    const std::int32_t prize = math.columnEffect(icon);
    if (prize == 0) continue;  // a column that pays nothing is no win
    if (prize > 0) {
      ev.slotPrize += static_cast<std::uint32_t>(prize);
    } else if (prize < 0 && !addBonusState(ev, -prize)) {
      return false;
    }
    ev.linePrizeMask |= 1u << (kPayLines + c);
    for (int row = 0; row < kRows; ++row) ev.iconPrizeMask |= 1u << cellIndex(c, row);
  }

  const BonusTables& bonus = tables.bonus;
  if (useDice && ev.slotPrize >= static_cast<std::uint32_t>(bonus.diceLinePrize) * bet) {
    int jackpotIcons = 0;
    for (const auto& reel : grid) {
      for (const std::uint8_t icon : reel) jackpotIcons += icon == kJackpotIcon;
    }
    if (jackpotIcons >= bonus.diceJackpotIcons) {
      if (ev.state != SlotState::BET) return false;
      ev.state = SlotState::BONUS6;
    }
  }
  return true;
}

}  // namespace engine
