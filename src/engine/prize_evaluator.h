#pragma once
// The evaluation of one reel grid against the pay lines, the column lines and the
// paytable. Slot::play runs it for every grid it draws; it is public so that the
// benchmarks and the tests can call it alone.

#include <cstdint>

#include "engine/math_model.h"
#include "engine/slot_data.h"
#include "engine/slot_state.h"

namespace engine {

struct Evaluation {
  std::uint32_t slotPrize = 0;      // per credit of bet
  std::uint32_t linePrizeMask = 0;  // bit j: pay line j; bit kPayLines + c: column of reel c
  std::uint32_t iconPrizeMask = 0;  // bit cellIndex(reel, row)
  SlotState state = SlotState::BET;
  std::uint16_t bonusMultiplier = 0;
  std::uint16_t payJackpot = 0;  // 1..3, 0 for none; the lowest level named by any line wins
};

// Enters the bonus state named by the bonus code 10 * k + m and adds m multiplier steps.
// False, changing nothing, when the code names no bonus or another bonus is already entered.
bool addBonusState(Evaluation& ev, std::int32_t value);
// The bonus state a bonus code's tens digit selects; BET for a code no table may hold.
SlotState bonusStateForCode(std::int32_t code);

// Evaluates `grid` (icons 0..9) at `lines` 1..kMaxLines and `bet` 1..kMaxBet into `ev`, first match per line.
// False when the grid triggers two different bonuses; `ev` then holds the evaluation up to the
// conflicting trigger. Allocates nothing.
bool evaluateGrid(const SlotMath& math, const SlotGrid& grid, std::uint16_t lines, std::uint16_t bet, bool useDice,
                  Evaluation& ev);
// The same on the built-in maths.
bool evaluateGrid(const SlotGrid& grid, std::uint16_t lines, std::uint16_t bet, bool useDice, Evaluation& ev);

// The first row of the built-in paytable matching the icons of a line (reel 0 first), or -1.
int firstMatchingRow(const std::uint8_t (&icons)[kReels]);

}  // namespace engine
