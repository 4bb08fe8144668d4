/*
 * Checks how a grid of icons is turned into prizes, jackpot level, bonus state and the masks of
 * winning lines and cells. Small grids with results worked out by hand pin down single rules. A
 * plain row-by-row scan of the same tables then serves as the reference for the lookup-based
 * evaluator on random grids. The hand-made grids are written as three strings, top row first, with
 * one digit per reel. The evaluator's return value matters as well as its result: false means two
 * different bonuses met in one spin.
 */
#include "engine/prize_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math_model.h"
#include "engine/slot_defs.h"
#include "platform/services/seeded_random.h"
#include "slot_rig.h"

namespace engine {
namespace {

using testing::evaluate;
using testing::gridOf;
using testing::kLosing;
using testing::Rows;

// Rows can leave reels open, so one line may fit several of them and the table's order decides
// which one pays. The result is the row's index, or -1 when none fits.
TEST(PaytableFirstMatch, EarliestMatchingRowWins) {
  struct Case {
    std::uint8_t icons[5];
    int row;
  };
  const Case cases[] = {
      {{9, 9, 9, 9, 9}, 0},   // not rows 1, 2 or 10, which also fit
      {{9, 9, 9, 9, 3}, 1},   // jackpot 3 before the three-in-a-row 200
      {{4, 4, 4, 0, 4}, 18},  // 50, not row 29's 10
      {{1, 1, 1, 0, 1}, 45},  // no four-of-a-kind row for non-adjacent reels
      {{0, 0, 0, 1, 2}, -1},  // three icon 0 pay nothing
      {{0, 0, 0, 0, 3}, 49}, {{3, 0, 0, 0, 0}, 48}, {{8, 8, 8, 8, 8}, 3},
      {{2, 7, 7, 7, 7}, 9},  {{6, 6, 6, 6, 1}, 51},  // frog +2 before frog +1
      {{5, 5, 5, 5, 5}, 50}, {{2, 4, 4, 3, 4}, 35},
  };
  for (const Case& c : cases) {
    // The casts make the icons print as numbers; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(firstMatchingRow(c.icons), c.row)
        << int{c.icons[0]} << int{c.icons[1]} << int{c.icons[2]} << int{c.icons[3]} << int{c.icons[4]};
  }
}

TEST(EvaluateGrid, LosingFixturePaysNothingAtAnyLineCount) {
  // 20 is the last count without column lines, and 25 at bet 2 adds all five columns and switches
  // the jackpot on.
  for (const std::uint16_t lines : {std::uint16_t{1}, std::uint16_t{20}, std::uint16_t{25}}) {
    const Evaluation ev = evaluate(kLosing, lines, 2);
    EXPECT_EQ(ev.slotPrize, 0u);
    EXPECT_EQ(ev.linePrizeMask, 0u);
    EXPECT_EQ(ev.state, SlotState::BET);
  }
}

TEST(EvaluateGrid, JackpotRowWhileJackpotIsOffStillMarksItsLineAndCells) {
  const Rows rows = {"00200", "99999", "00200"};
  // The jackpot needs 25 lines and a bet of at least 2. The matching row still ends the search
  // when it pays nothing, so the line is marked with a prize of 0.
  const Evaluation off = evaluate(rows, 1, 1);
  EXPECT_EQ(off.slotPrize, 0u);  // row 10 (200) is never tried
  EXPECT_EQ(off.payJackpot, 0u);
  EXPECT_EQ(off.linePrizeMask, 1u);
  // Cell bits are row * 5 + reel, so the middle row holds bits 5 to 9.
  EXPECT_EQ(off.iconPrizeMask, 0x1fu << 5);

  Evaluation on;
  ASSERT_TRUE(evaluateGrid(gridOf(rows), 25, 2, true, on));
  EXPECT_EQ(on.payJackpot, 1u);
}

TEST(EvaluateGrid, LowestJackpotLevelWinsWhicheverLineNamesIt) {
  // The two orders put the better jackpot on different lines, so keeping either the first or the
  // last one found would fail one of them.
  for (const Rows& rows : {Rows{"99999", "88888", "00200"}, Rows{"88888", "99999", "00200"}}) {
    EXPECT_EQ(evaluate(rows, 25, 2).payJackpot, 1u) << rows[0];
  }
  // Four 9s name level 3, which loses to the level 2 also on the grid.
  EXPECT_EQ(evaluate({"99990", "88888", "00200"}, 25, 2).payJackpot, 2u);
}

TEST(EvaluateGrid, IconMaskSkipsReelsThePaytableLeavesOpen) {
  // Line 0 matches row 18 (icon 4 on reels 0, 1, 2, 4); reel 3 is not a winning cell.
  const Evaluation ev = evaluate({"00200", "44404", "00200"}, 1, 1);
  EXPECT_EQ(ev.slotPrize, 50u);
  EXPECT_EQ(ev.iconPrizeMask, (1u << 5) | (1u << 6) | (1u << 7) | (1u << 9));
}

// Column c counts once the line count exceeds 20 + c: reel 0 joins at 21 lines and reel 4 at 25.
// Each pair of cases sits on the two sides of such a step.
TEST(EvaluateGrid, ColumnLinesFollowTheLineCount) {
  struct Case {
    Rows rows;
    std::uint16_t lines;
    std::uint32_t prize;
    std::uint32_t lineMask;
  };
  const std::uint32_t reel0 = 1u << 20, reel4 = 1u << 24;
  const Case cases[] = {
      {{"00200", "01311", "00200"}, 20, 0, 0},
      {{"00200", "01311", "00200"}, 21, 10, reel0},
      {{"00201", "11311", "00201"}, 24, 0, 0},
      {{"00201", "11311", "00201"}, 25, 20, reel4},
  };
  for (const Case& c : cases) {
    const Evaluation ev = evaluate(c.rows, c.lines, 1);
    EXPECT_EQ(ev.slotPrize, c.prize) << c.lines;
    EXPECT_EQ(ev.linePrizeMask, c.lineMask) << c.lines;
  }
  EXPECT_EQ(evaluate({"00200", "01311", "00200"}, 21, 1).iconPrizeMask, (1u << 0) | (1u << 5) | (1u << 10));
}

TEST(EvaluateGrid, DiceNeedsThreeJackpotIconsAndTwentyTimesTheBet) {
  struct Case {
    Rows rows;
    std::uint16_t lines;
    std::uint16_t bet;
    std::uint32_t prize;
    SlotState state;
  };
  // At bet 2 the dice need a prize of 40, so 39 falls just short. In the last case the 300 comes
  // from the column of 9s on reel 0, which 21 lines bring into play: column prizes count towards
  // the threshold.
  const Case cases[] = {
      {{"22299", "00000", "33390"}, 3, 2, 39, SlotState::BET},
      {{"22229", "11119", "05059"}, 3, 2, 40, SlotState::BONUS6},
      {{"00209", "11311", "00209"}, 25, 1, 0, SlotState::BET},  // three icon 9 but no prize
      {{"90200", "91311", "90200"}, 21, 1, 300, SlotState::BONUS6},
  };
  for (const Case& c : cases) {
    const Evaluation ev = evaluate(c.rows, c.lines, c.bet);
    EXPECT_EQ(ev.slotPrize, c.prize) << c.rows[0];
    EXPECT_EQ(ev.state, c.state) << c.rows[0];
    EXPECT_EQ(ev.bonusMultiplier, 0u);
  }
  Evaluation noDice;
  // The same grid reached BONUS6 above, so the flag alone keeps the dice out.
  EXPECT_TRUE(evaluateGrid(gridOf({"22229", "11119", "05059"}), 3, 2, false, noDice));
  EXPECT_EQ(noDice.state, SlotState::BET);
}

TEST(EvaluateGrid, SameBonusAddsUpAndDifferentBonusesConflict) {
  Evaluation twoSuns;
  // Both played lines hold three 7s and ask for the same round, so their steps add up: 1 + 1 = 2.
  ASSERT_TRUE(evaluateGrid(gridOf({"77700", "77711", "00200"}), 2, 1, true, twoSuns));
  EXPECT_EQ(twoSuns.state, SlotState::BONUS1);
  EXPECT_EQ(twoSuns.bonusMultiplier, 2u);

  // Line 0 enters the sun pick, line 1 asks for the frog: evaluation stops there.
  Evaluation conflict;
  EXPECT_FALSE(evaluateGrid(gridOf({"66600", "77711", "00200"}), 2, 1, true, conflict));
  EXPECT_EQ(conflict.state, SlotState::BONUS1);
  EXPECT_EQ(conflict.bonusMultiplier, 1u);
  EXPECT_EQ(conflict.linePrizeMask, 1u);

  // The dice rule on top of a bonus trigger.
  Evaluation diceConflict;
  EXPECT_FALSE(evaluateGrid(gridOf({"77700", "11111", "99900"}), 2, 1, true, diceConflict));
}

// A code is 10 * round + steps: 32 splits into round 3, which is BONUS4, and 2 steps. Rounds 0, 1
// and 2 lead to BONUS5, BONUS1 and BONUS2.
TEST(AddBonusState, CodesSelectStateAndSteps) {
  struct Case {
    std::int32_t code;
    SlotState state;
    std::uint16_t steps;
  };
  const Case cases[] = {
      {1, SlotState::BONUS5, 1},  {11, SlotState::BONUS1, 1}, {21, SlotState::BONUS2, 1}, {22, SlotState::BONUS2, 2},
      {31, SlotState::BONUS4, 1}, {32, SlotState::BONUS4, 2}, {33, SlotState::BONUS4, 3},
  };
  for (const Case& c : cases) {
    Evaluation ev;
    ASSERT_TRUE(addBonusState(ev, c.code)) << c.code;
    EXPECT_EQ(ev.state, c.state) << c.code;
    EXPECT_EQ(ev.bonusMultiplier, c.steps) << c.code;
  }
  // Round 4 does not exist, and negative codes are refused. The state must stay BET.
  for (const std::int32_t bad : {45, -11, -5}) {
    Evaluation ev;
    EXPECT_FALSE(addBonusState(ev, bad)) << bad;
    EXPECT_EQ(ev.state, SlotState::BET);
  }
  // A code for the state already set adds its steps; one for another state fails and changes
  // neither field.
  Evaluation frog;
  frog.state = SlotState::BONUS2;
  EXPECT_TRUE(addBonusState(frog, 21));
  EXPECT_EQ(frog.bonusMultiplier, 1u);
  EXPECT_FALSE(addBonusState(frog, 11));
  EXPECT_EQ(frog.state, SlotState::BONUS2);
  EXPECT_EQ(frog.bonusMultiplier, 1u);
}

// The rules written out plainly, row by row, as the reference for the lookup tables.
bool scanGrid(const SlotGrid& grid, int lines, int bet, bool useDice, Evaluation& ev) {
  ev = Evaluation{};
  const bool jackpotOn = lines >= 25 && bet >= 2;
  // Line counts above 20 add columns, not pay lines, so this loop stops at 20.
  for (int j = 0; j < std::min(lines, 20); ++j) {
    for (int r = 0; r < static_cast<int>(std::size(SlotDefs::prizeLine)); ++r) {
      const auto& row = SlotDefs::prizeLine[r];
      bool match = true;
      for (int k = 0; k < 5; ++k) {
        // Table entries are the icon plus 1, with 0 for an open reel: an entry of 10 asks for icon
        // 9.
        if (row[k] > 0 && row[k] - 1 != grid[k][SlotDefs::line[j][k]]) {
          match = false;
          break;
        }
      }
      if (!match) continue;
      // The sign tells what the row pays: above 0 a prize, below 0 a bonus code with its sign
      // flipped, and 0 a jackpot level. So -11 gives code 11, one step of BONUS1.
      const int v = row[SlotDefs::LINE_PRIZE];
      if (v > 0) {
        ev.slotPrize += static_cast<std::uint32_t>(v);
      } else if (v < 0) {
        // Leaves before the line is marked and keeps what was gathered so far, since the
        // comparison below covers refused grids too.
        if (!addBonusState(ev, -v)) return false;
      } else if (jackpotOn) {
        const int level = row[SlotDefs::LINE_JACKPOT];
        if (level != 0 && (ev.payJackpot == 0 || level < ev.payJackpot))
          ev.payJackpot = static_cast<std::uint16_t>(level);
      }
      ev.linePrizeMask |= 1u << j;
      for (int k = 0; k < 5; ++k) {
        if (row[k] > 0) ev.iconPrizeMask |= 1u << (SlotDefs::line[j][k] * 5 + k);
      }
      // The first matching row takes the line; without this, later rows that also fit would pay on
      // top.
      break;
    }
  }
  for (int c = 0; c < 5; ++c) {
    if (c + 20 >= lines) continue;
    const int icon = grid[c][0];
    if (grid[c][1] != icon || grid[c][2] != icon) continue;
    const int v = SlotDefs::prizeCol[icon][SlotDefs::COL_PRIZE];
    if (v > 0) ev.slotPrize += static_cast<std::uint32_t>(v);
    if (v < 0 && !addBonusState(ev, -v)) return false;
    ev.linePrizeMask |= 1u << (20 + c);
    ev.iconPrizeMask |= (1u << c) | (1u << (c + 5)) | (1u << (c + 10));
  }
  // Runs last because it needs the finished prize and the bonus state that the lines and columns
  // have settled.
  if (useDice && ev.slotPrize >= static_cast<std::uint32_t>(20 * bet)) {
    int nines = 0;
    for (const auto& reel : grid) nines += static_cast<int>(std::count(reel.begin(), reel.end(), 9));
    if (nines >= 3) {
      if (ev.state != SlotState::BET) return false;
      ev.state = SlotState::BONUS6;
    }
  }
  return true;
}

TEST(EvaluateGridProperty, LookupMatchesPlainScanOnRandomGrids) {
  constexpr std::uint16_t kLineCounts[] = {1, 7, 20, 21, 25};
  constexpr std::uint16_t kBets[] = {1, 2, 10};
  // The fixed seed makes each run see the same grids, so a failure repeats and the counts at the
  // end hold steady.
  platform::SeededRandom random(20240611);
  int conflicts = 0, jackpots = 0, dice = 0, bonuses = 0;
  for (int n = 0; n < 2000; ++n) {
    // Grids over a few icons at a time so that wins, jackpots and conflicts are common.
    const int alphabet = 2 + static_cast<int>(random.below(9));
    // The alphabet has 2 to 10 icons, and the base is limited so that the highest icon stays at 9.
    // With 4 icons the base is at most 6, which gives icons 6 to 9.
    const int base = static_cast<int>(random.below(static_cast<std::uint32_t>(11 - alphabet)));
    SlotGrid grid{};
    for (auto& reel : grid) {
      for (auto& cell : reel) cell = static_cast<std::uint8_t>(base + static_cast<int>(random.below(alphabet)));
    }
    for (const std::uint16_t lines : kLineCounts) {
      for (const std::uint16_t bet : kBets) {
        for (bool useDice : {true, false}) {
          Evaluation fast, plain;
          const bool fastOk = evaluateGrid(grid, lines, bet, useDice, fast);
          const bool plainOk = scanGrid(grid, lines, bet, useDice, plain);
          // The results are compared even when both sides report a conflict, so the evaluator must
          // also stop at the same point as the scan.
          ASSERT_EQ(fastOk, plainOk);
          ASSERT_EQ(fast.slotPrize, plain.slotPrize);
          ASSERT_EQ(fast.linePrizeMask, plain.linePrizeMask);
          ASSERT_EQ(fast.iconPrizeMask, plain.iconPrizeMask);
          ASSERT_EQ(fast.state, plain.state);
          ASSERT_EQ(fast.bonusMultiplier, plain.bonusMultiplier);
          ASSERT_EQ(fast.payJackpot, plain.payJackpot);
          conflicts += !fastOk;
          jackpots += fast.payJackpot != 0;
          dice += fast.state == SlotState::BONUS6;
          bonuses += fast.state != SlotState::BET;
        }
      }
    }
  }
  // The sample must reach the interesting paths for the comparison to mean anything.
  EXPECT_GT(conflicts, 500);
  EXPECT_GT(jackpots, 50);
  EXPECT_GT(dice, 100);
  EXPECT_GT(bonuses, 5000);
}

// Compares the table with a walk that adds up weights until the running sum passes the draw. With
// weights 3 and 5, draws 0 to 2 would give icon 0 and draws 3 to 7 icon 1.
TEST(IconTable, GivesTheIconOfTheWeightWalkForEveryDraw) {
  const MathTables tables = builtInTables();
  for (const auto* weights : {&tables.iconWeights[0], &tables.iconWeights[1]}) {
    const IconTable table(*weights);
    std::int32_t sum = 0;
    for (const std::int32_t w : *weights) sum += w;
    ASSERT_EQ(table.sum(), sum);
    // Both built-in weight sets add up to 171, so valid draws run from 0 to 170.
    ASSERT_EQ(sum, 171);
    for (std::int32_t r = 0; r < sum; ++r) {
      std::int32_t running = 0, walked = 0;
      for (int icon = 0; icon < 10; ++icon) {
        running += (*weights)[icon];
        // The strict comparison keeps an icon of weight 0 from being drawn, as it leaves the
        // running sum unchanged.
        if (running > r) {
          walked = icon;
          break;
        }
      }
      EXPECT_EQ(table.icon(r), walked) << r;
    }
  }
}

}  // namespace
}  // namespace engine
