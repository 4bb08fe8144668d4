/*
 * Checks how the statistics of a game are turned into percentages and text, how they are added
 * together, and how a running Slot fills them. The text tests start from hand-made SlotStats, so a
 * figure in the wrong place shows directly; the report and cap tests play spins through the rig
 * and read the engine's own counters. The expected strings fix the exact wording, spacing and
 * digits. The last test covers tryAdd, which adds two sets of figures completely or not at all.
 */
#include "engine/slot_stats.h"

#include <gtest/gtest.h>

#include <limits>

#include "slot_rig.h"

namespace engine {
namespace {

using testing::Rig;

// The result is part * 100 / total and keeps its sign. A total of 0 gives 0 even for a part of 5,
// so a report on an unplayed game does not divide by zero.
TEST(PerDif, PercentOfTotalAndZeroForNothing) {
  EXPECT_EQ(perDif(0, 0), 0.0);
  EXPECT_EQ(perDif(5, 0), 0.0);
  EXPECT_EQ(perDif(10, 100), 10.0);
  EXPECT_EQ(perDif(-10, 100), -10.0);
  // A third has no exact binary form, so this check allows a few units in the last place where the
  // others ask for equality.
  EXPECT_DOUBLE_EQ(perDif(1, 3), 100.0 / 3.0);
}

TEST(StatsLines, NothingPlayedGivesZeroPercentages) {
  const std::array<std::string, 12> expected = {
      "HANDS 0",
      "IN 0 OUT 0 DIF 0 PER 0",
      "SLOT OUT 0 per 0",
      "JACKPOT (0,0,0) OUT 0 per 0",
      "SENA 0 OUT 0 per 0",
      "BADLUCK:0,0,0 OUT 0 per 0",
      "BONUS1 0 OUT 0 per 0",
      "BONUS2 0 OUT 0 per 0",
      "BONUS3 0 OUT 0 per 0",
      "BONUS4 0 OUT 0 per 0",
      "BONUS5 0 OUT 0 per 0",
      "BONUS6 0 OUT 0 per 0",
  };
  EXPECT_EQ(statsLines(SlotStats{}), expected);
}

// Every figure distinct, so a swapped field shows.
SlotStats sample() {
  // The parts add up to creditOut: 45 + 9 + 18 + 3 and the bonuses' 15 make 90.
  SlotStats s;
  s.hands = 7;
  s.creditIn = 100;
  s.creditOut = 90;
  s.creditOutSlot = 45;
  s.creditOutJackpot = 9;
  s.creditOutSena = 18;
  s.creditOutBadLuck = 3;
  s.creditOutBonus = {1, 2, 4, 5, 2, 1};
  s.countJackpot = {11, 12, 13};
  s.countSena = 14;
  s.countBadLuck = {15, 16, 17};
  s.countBonus = {21, 22, 23, 24, 25, 26};
  return s;
}

// DIF is IN minus OUT and its PER is a share of IN, 10 of 100. The other percentages are shares of
// OUT: 45 of 90 gives 50.
TEST(StatsLines, FiguresInTheirPlaces) {
  const auto lines = statsLines(sample());
  EXPECT_EQ(lines[0], "HANDS 7");
  EXPECT_EQ(lines[1], "IN 100 OUT 90 DIF 10 PER 10");
  EXPECT_EQ(lines[2], "SLOT OUT 45 per 50");
  EXPECT_EQ(lines[3], "JACKPOT (11,12,13) OUT 9 per 10");
  EXPECT_EQ(lines[4], "SENA 14 OUT 18 per 20");
  // Fractions are printed with as many digits as the double needs, and whole numbers without a
  // decimal point. Reordering the multiplication and division can change the last digit and break
  // these strings.
  EXPECT_EQ(lines[5], "BADLUCK:15,16,17 OUT 3 per 3.3333333333333335");
  EXPECT_EQ(lines[6], "BONUS1 21 OUT 1 per 1.1111111111111112");
  EXPECT_EQ(lines[9], "BONUS4 24 OUT 5 per 5.555555555555555");
  EXPECT_EQ(lines[11], "BONUS6 26 OUT 1 per 1.1111111111111112");
}

// The text differs from the lines in its first label, in the second space after JACKPOT and in the
// closing FIM!, which has no line break after it.
TEST(ResultText, SameFiguresAsOneText) {
  EXPECT_EQ(resultText(sample()),
            "ITERACTIONS: 7\n"
            "IN 100 OUT 90 DIF 10 PER 10\n"
            "SLOT OUT 45 per 50\n"
            "JACKPOT  (11,12,13) OUT 9 per 10\n"
            "SENA 14 OUT 18 per 20\n"
            "BADLUCK:15,16,17 OUT 3 per 3.3333333333333335\n"
            "BONUS1 21 OUT 1 per 1.1111111111111112\n"
            "BONUS2 22 OUT 2 per 2.2222222222222223\n"
            "BONUS3 23 OUT 4 per 4.444444444444445\n"
            "BONUS4 24 OUT 5 per 5.555555555555555\n"
            "BONUS5 25 OUT 2 per 2.2222222222222223\n"
            "BONUS6 26 OUT 1 per 1.1111111111111112\n"
            "FIM!");
}

// Adding the sample to itself doubles the counts and sums but leaves the percentages alone,
// because they are worked out from the totals and not added.
TEST(SlotStatsSum, AddsEveryFigure) {
  SlotStats total = sample();
  total += sample();
  const auto lines = statsLines(total);
  EXPECT_EQ(lines[0], "HANDS 14");
  EXPECT_EQ(lines[1], "IN 200 OUT 180 DIF 20 PER 10");
  EXPECT_EQ(lines[3], "JACKPOT (22,24,26) OUT 18 per 10");
  EXPECT_EQ(lines[4], "SENA 28 OUT 36 per 20");
  EXPECT_EQ(lines[5], "BADLUCK:30,32,34 OUT 6 per 3.3333333333333335");
  EXPECT_EQ(lines[8], "BONUS3 46 OUT 8 per 4.444444444444445");
  EXPECT_EQ(lines[11], "BONUS6 52 OUT 2 per 1.1111111111111112");
}

// Two spins of 1 credit bring in 2. The pick pays 100 and the second spin 5, so OUT is 105 and DIF
// -103, which is -5150 percent of 2.
TEST(SlotReport, PrintsTheEnginesOwnFigures) {
  Rig rig;
  rig.init();
  rig.setLines(1);
  ASSERT_EQ(rig.spin({"00200", "55500", "00200"}), 0);  // jaguar, multiplier 1
  rig.random.push(0);
  ASSERT_EQ(rig.slot.bonus4Pick(), 0);
  ASSERT_EQ(rig.spin({"00200", "11100", "00200"}), 0);
  // The first spin logged its difficulty line, which would otherwise count among the twelve lines
  // expected below.
  rig.log.clear();
  rig.slot.printStats();
  const auto& lines = rig.log.lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "HANDS 2");
  EXPECT_EQ(lines[1], "IN 2 OUT 105 DIF -103 PER -5150");
  EXPECT_EQ(lines[2], "SLOT OUT 5 per 4.761904761904762");
  EXPECT_EQ(lines[9], "BONUS4 1 OUT 100 per 95.23809523809523");
  EXPECT_EQ(rig.slot.getResultText(),
            "ITERACTIONS: 2\n"
            "IN 2 OUT 105 DIF -103 PER -5150\n"
            "SLOT OUT 5 per 4.761904761904762\n"
            "JACKPOT  (0,0,0) OUT 0 per 0\n"
            "SENA 0 OUT 0 per 0\n"
            "BADLUCK:0,0,0 OUT 0 per 0\n"
            "BONUS1 0 OUT 0 per 0\n"
            "BONUS2 0 OUT 0 per 0\n"
            "BONUS3 0 OUT 0 per 0\n"
            "BONUS4 1 OUT 100 per 95.23809523809523\n"
            "BONUS5 0 OUT 0 per 0\n"
            "BONUS6 0 OUT 0 per 0\n"
            "FIM!");
}

// At the credit's cap a prize only partly reaches the credit; the statistics count that part.
TEST(SlotStatsAtTheCap, CountOnlyWhatTheCreditReceived) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  Rig line;
  line.init();
  line.setLines(1);
  // The stake leaves first, taking the credit to 4 below the cap, so 4 of the prize of 5 fit.
  line.slot.debugCredit(kMax - 3);
  ASSERT_EQ(line.spin({"00200", "11100", "00200"}), 0);  // stake 1, prize 5: room for 4
  EXPECT_EQ(line.slot.getCredit(), kMax);
  EXPECT_EQ(line.slot.creditOutSlot, 4);
  EXPECT_EQ(line.slot.getData().creditOut, 4);

  Rig jackpot;  // the line prize is counted first, the jackpot gets what room is left
  jackpot.init();
  jackpot.slot.setBet(2);
  jackpot.slot.debugCredit(kMax - 1000);
  ASSERT_EQ(jackpot.spinAccepted({"00200", "99990", "00200"}), 0);
  ASSERT_GT(jackpot.slot.getJackpot3Prize(), 1000u);
  // The 1000 below the cap plus the stake of 25 * 2 just taken.
  const std::int64_t room = 1000 + 50;
  EXPECT_EQ(jackpot.slot.getData().creditOut, room);
  EXPECT_EQ(jackpot.slot.creditOutSlot + jackpot.slot.creditOutJackpot, room);
  EXPECT_EQ(jackpot.slot.creditOutSlot, std::int64_t{jackpot.slot.getSlotPrize()});

  Rig bonus;
  bonus.init();
  bonus.setLines(1);
  ASSERT_EQ(bonus.spin({"00200", "55555", "00200"}), 0);  // jaguar, multiplier 3
  // Set after the spin, so no stake widens the room of 3.
  bonus.slot.debugCredit(kMax - 3);
  // The prize of 1200 fits (100 + 300) * 3, with the draw added to a base of 100 before the
  // multiplier.
  bonus.random.push(300);
  ASSERT_EQ(bonus.slot.bonus4Pick(), 0);
  EXPECT_EQ(bonus.slot.getBonusPrize(), 1200u);  // the round's prize as shown
  EXPECT_EQ(bonus.slot.creditOutBonus4, 3);
  EXPECT_EQ(bonus.slot.getData().creditOut, 3);
}

// Figures read from files may be anything: an overflow in any one of them adds nothing at all.
TEST(SlotStats, TryAddRefusesASumBeyond64BitsInAnyFigureAndAddsNothing) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  SlotStats one;
  one.hands = 1;
  one.creditOut = 2;
  one.countBonus[5] = 3;
  SlotStats sum = one;
  ASSERT_TRUE(sum.tryAdd(one));
  EXPECT_EQ(sum.hands, 2);
  EXPECT_EQ(sum.creditOut, 4);
  EXPECT_EQ(sum.countBonus[5], 6);
  // A pointer to member lets one loop body test several plain figures. The array figures have
  // another type and need the separate check at the end.
  for (std::int64_t SlotStats::*field : {&SlotStats::hands, &SlotStats::creditIn, &SlotStats::creditOut,
                                         &SlotStats::creditOutBadLuck, &SlotStats::countSena}) {
    SlotStats big;
    big.*field = kMax;
    // With 1 in the field under test, adding the 64-bit maximum goes over by exactly one.
    SlotStats before = sum;
    before.*field = 1;
    SlotStats after = before;
    EXPECT_FALSE(after.tryAdd(big));
    EXPECT_EQ(after.hands, before.hands);
    EXPECT_EQ(after.creditOut, before.creditOut);
    EXPECT_EQ(after.countBonus, before.countBonus);
  }
  SlotStats bonus;
  // An array element must be guarded like the plain figures, and it keeps its 1 when the addition
  // is refused.
  bonus.countJackpot[2] = kMax;
  SlotStats after = sum;
  after.countJackpot[2] = 1;
  EXPECT_FALSE(after.tryAdd(bonus));
  EXPECT_EQ(after.countJackpot[2], 1);
}

}  // namespace
}  // namespace engine
