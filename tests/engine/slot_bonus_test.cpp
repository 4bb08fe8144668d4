/*
 * Plays the bonus rounds pick by pick on a scripted random source. A test spins a chosen grid into
 * a round through enter(), queues the draws the pick will ask for, makes the pick and compares
 * values, credit, totals and state. Draws are used in the order queued, and one outside the range
 * asked for throws, so the scripts check the ranges too. An accepted pick returns 0; a refused one
 * returns -1 in the wrong state, -2 for a position out of range and -3 for an open sun. The
 * closing tests let the autoplay helpers pick.
 */
#include <gtest/gtest.h>

#include "engine/bonus_autoplay.h"
#include "slot_rig.h"

namespace engine {
namespace {

using testing::Rig;
using testing::Rows;

// Spins into a bonus at `lines` straight rows and `bet`.
void enter(Rig& rig, const Rows& rows, std::uint32_t lines, std::uint16_t bet, SlotState state) {
  // init() comes first on each call, also when a test has used the rig before. Lines and bet must
  // be set before the spin, because the round pays on them. The final check shows that the grid
  // really opened the round.
  rig.init();
  rig.setLines(lines);
  rig.slot.setBet(bet);
  ASSERT_EQ(rig.spinAccepted(rows), 0);
  ASSERT_EQ(rig.slot.getState(), state);
}

constexpr Rows kOneSun = {"00200", "77700", "00200"};
constexpr Rows kThreeSuns = {"77700", "77700", "77700"};
constexpr Rows kFrog = {"00200", "66600", "00200"};
constexpr Rows kJaguarFive = {"00200", "55555", "00200"};  // multiplier 3
constexpr Rows kRoulette = {"00200", "88800", "00200"};
// The 9s lie off the one line played and still open the round; the 1s on that line supply the 50
// that the die multiplies.
constexpr Rows kDice = {"99900", "11111", "00200"};  // 50 on line 0, three icon 9

TEST(SunPick, RefusalsChangeNothing) {
  Rig rig;
  rig.init();
  EXPECT_EQ(rig.slot.bonus1Pick(0), -1);
  enter(rig, kOneSun, 1, 1, SlotState::BONUS1);
  EXPECT_EQ(rig.slot.bonus1Pick(12), -2);
  rig.random.push(0);
  ASSERT_EQ(rig.slot.bonus1Pick(3), 0);
  const std::uint32_t credit = rig.slot.getCredit();
  const std::size_t saves = rig.store.batches().size();
  EXPECT_EQ(rig.slot.bonus1Pick(3), -3);
  EXPECT_EQ(rig.slot.getCredit(), credit);
  // The round was counted at its first pick, and the refused pick neither counts nor saves again.
  EXPECT_EQ(rig.slot.countBonus1, 1);
  EXPECT_EQ(rig.store.batches().size(), saves);
}

TEST(SunPick, DrawsGiveSunValuesUntilTheBadSun) {
  Rig rig;
  enter(rig, kOneSun, 1, 1, SlotState::BONUS1);
  const std::uint32_t start = rig.slot.getCredit();
  // Indexed by the draw: 0 gives 10, 6 gives 100, and 7 is the bad sun. The test uses the draw as
  // the position too, so one index serves both. The seven add up to 350.
  const std::int32_t values[] = {10, 20, 50, 100, 20, 50, 100};
  std::uint32_t paid = 0;
  for (std::int32_t d = 0; d < 7; ++d) {
    rig.random.push(d);
    ASSERT_EQ(rig.slot.bonus1Pick(static_cast<std::uint32_t>(d)), 0);
    paid += static_cast<std::uint32_t>(values[d]);
    EXPECT_EQ(rig.slot.getBonusValues()[d], values[d]);
    EXPECT_EQ(rig.slot.getCredit(), start + paid);
    EXPECT_EQ(rig.slot.getState(), SlotState::BONUS1);
  }
  rig.random.push(7);
  ASSERT_EQ(rig.slot.bonus1Pick(7), 0);
  EXPECT_EQ(rig.slot.getBonusValues()[7], -1);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.getBonusPrize(), 350u);
  EXPECT_EQ(rig.slot.creditOutBonus1, 350);
  EXPECT_EQ(rig.slot.getData().creditOut, 350);
  EXPECT_EQ(rig.slot.countBonus1, 1);
  EXPECT_EQ(rig.store.batches().size(), 1u + 8u);  // the spin, then every pick
}

TEST(SunPick, BadSunFirstStillCountsTheRound) {
  Rig rig;
  enter(rig, kOneSun, 1, 1, SlotState::BONUS1);
  const std::uint32_t credit = rig.slot.getCredit();
  rig.random.push(7);
  ASSERT_EQ(rig.slot.bonus1Pick(0), 0);
  EXPECT_EQ(rig.slot.countBonus1, 1);
  EXPECT_EQ(rig.slot.getCredit(), credit);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
}

TEST(SunPick, EleventhPickEndsTheRoundAfterItIsPaid) {
  Rig rig;
  enter(rig, kOneSun, 1, 1, SlotState::BONUS1);
  for (std::uint32_t pos = 0; pos < 10; ++pos) {
    rig.random.push(0);
    ASSERT_EQ(rig.slot.bonus1Pick(pos), 0);
  }
  EXPECT_EQ(rig.slot.getState(), SlotState::BONUS1);
  // Ten suns at 10 and this one at 100 make 200: the last sun is paid before the round closes.
  rig.random.push(3);
  ASSERT_EQ(rig.slot.bonus1Pick(10), 0);
  EXPECT_EQ(rig.slot.getBonusPrize(), 200u);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.bonus1Pick(11), -1);
}

TEST(SunPick, PrizeIsMultiplierTimesBetTimesSun) {
  Rig rig;
  enter(rig, kThreeSuns, 3, 2, SlotState::BONUS1);
  ASSERT_EQ(rig.slot.getBonusMultiplier(), 3u);
  const std::uint32_t credit = rig.slot.getCredit();
  // Draw 2 is a sun of 50; with multiplier 3 and bet 2 it pays 300.
  rig.random.push(2);
  ASSERT_EQ(rig.slot.bonus1Pick(0), 0);
  EXPECT_EQ(rig.slot.getCredit(), credit + 300u);
}

TEST(Frog, ShuffleAndSecondChance) {
  struct Case {
    const char* name;
    std::initializer_list<std::int32_t> draws;  // five swaps, then the second chance if asked
    std::uint32_t pos;
    std::array<std::int32_t, 5> frogs;
    SlotState state;
    std::uint32_t prize;
  };
  // The shuffle starts at 0 1 2 3 4 and swaps entry i with the entry drawn, for i from 0 to 4, so
  // draws 0 1 2 3 4 change nothing and five draws of 4 give 4 0 1 2 3. A picked class 0 or 1 asks
  // for one more draw: below 60 it swaps with the next frog to the right, wrapping round, whose
  // class is 2 or higher. In the shuffled case position 1 holds 0, skips the 1 beside it and takes
  // the 2, leaving 4 2 1 0 3.
  const Case cases[] = {
      {"class 2, no second chance", {0, 1, 2, 3, 4}, 2, {0, 1, 2, 3, 4}, SlotState::BET, 100},
      {"class 3", {0, 1, 2, 3, 4}, 3, {0, 1, 2, 3, 4}, SlotState::BET, 150},
      {"class 0 kept at 60", {0, 1, 2, 3, 4, 60}, 0, {0, 1, 2, 3, 4}, SlotState::BET, 50},
      {"class 1 kept", {0, 1, 2, 3, 4, 99}, 1, {0, 1, 2, 3, 4}, SlotState::BET, 75},
      {"class 0 skips the other low frog", {0, 1, 2, 3, 4, 59}, 0, {2, 1, 0, 3, 4}, SlotState::BET, 100},
      {"class 1 swaps with its neighbour", {0, 1, 2, 3, 4, 10}, 1, {0, 2, 1, 3, 4}, SlotState::BET, 100},
      {"shuffled", {4, 4, 4, 4, 4, 0}, 1, {4, 2, 1, 0, 3}, SlotState::BET, 100},
      {"wraps round to class 4", {4, 0, 2, 3, 4, 0}, 4, {1, 0, 2, 3, 4}, SlotState::BONUS3, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    enter(rig, kFrog, 1, 1, SlotState::BONUS2);
    const std::uint32_t credit = rig.slot.getCredit();
    rig.random.push(c.draws);
    ASSERT_EQ(rig.slot.bonus2Pick(c.pos), 0) << c.name;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.slot.getBonusValues()[i], c.frogs[i]) << c.name << " " << i;
    EXPECT_EQ(rig.slot.getState(), c.state) << c.name;
    EXPECT_EQ(rig.slot.getBonusPrize(), c.prize) << c.name;
    EXPECT_EQ(rig.slot.getCredit(), credit + c.prize) << c.name;
    EXPECT_EQ(rig.slot.countBonus2, 1) << c.name;
    // A draw left over would mean that a second chance the script supplies was not asked for.
    EXPECT_EQ(rig.random.remaining(), 0u) << c.name;
  }
}

TEST(Frog, FollowOnRoundPaysOnTheSameMultiplier) {
  const std::uint32_t bases[] = {150, 200, 250, 500, 1000};
  for (std::int32_t frogClass = 0; frogClass < 5; ++frogClass) {
    Rig rig;
    enter(rig, kFrog, 1, 2, SlotState::BONUS2);
    rig.random.push({0, 1, 2, 3, 4});
    // The unchanged shuffle leaves class 4 at position 4, which pays nothing itself and opens the
    // follow-on round.
    ASSERT_EQ(rig.slot.bonus2Pick(4), 0);
    ASSERT_EQ(rig.slot.getState(), SlotState::BONUS3);
    EXPECT_EQ(rig.slot.getBonusPrize(), 0u);
    EXPECT_EQ(rig.slot.bonus2Pick(0), -1);
    EXPECT_EQ(rig.slot.bonus3Pick(5), -2);

    const std::uint32_t credit = rig.slot.getCredit();
    rig.random.push({0, 1, 2, 3, 4});  // no second chance in the follow-on round
    ASSERT_EQ(rig.slot.bonus3Pick(static_cast<std::uint32_t>(frogClass)), 0);
    EXPECT_EQ(rig.slot.getState(), SlotState::BET);
    // The base is paid times multiplier 1 and bet 2, so class 4 gives 2000. It is booked under the
    // third round, and creditOutBonus2 stays 0.
    EXPECT_EQ(rig.slot.getBonusPrize(), bases[frogClass] * 2) << frogClass;
    EXPECT_EQ(rig.slot.getCredit(), credit + bases[frogClass] * 2) << frogClass;
    EXPECT_EQ(rig.slot.countBonus2, 1);
    EXPECT_EQ(rig.slot.countBonus3, 1);
    EXPECT_EQ(rig.slot.creditOutBonus2, 0);
    EXPECT_EQ(rig.slot.creditOutBonus3, bases[frogClass] * 2);
  }
}

TEST(BonusValues, ANewRoundStartsFromClearedValues) {
  Rig rig;
  enter(rig, kFrog, 1, 1, SlotState::BONUS2);
  rig.random.push({4, 4, 4, 4, 4, 99});
  ASSERT_EQ(rig.slot.bonus2Pick(2), 0);  // leaves classes in entries 0..4
  ASSERT_EQ(rig.spinAccepted(kOneSun), 0);
  ASSERT_EQ(rig.slot.getState(), SlotState::BONUS1);
  // The frog round left 4 0 1 2 3 behind; if kept, the non-zero entries would look like suns
  // already open.
  EXPECT_EQ(rig.slot.getBonusValues(), (BonusValues{}));
  rig.random.push(0);
  EXPECT_EQ(rig.slot.bonus1Pick(1), 0);
}

TEST(Frog, RefusesOutsideItsStateAndRange) {
  Rig rig;
  rig.init();
  EXPECT_EQ(rig.slot.bonus2Pick(0), -1);
  EXPECT_EQ(rig.slot.bonus3Pick(0), -1);
  enter(rig, kFrog, 1, 1, SlotState::BONUS2);
  EXPECT_EQ(rig.slot.bonus2Pick(5), -2);
  EXPECT_EQ(rig.slot.getState(), SlotState::BONUS2);
}

TEST(Jaguar, NumberFrom100To400TimesMultiplierAndBet) {
  for (const std::int32_t draw : {0, 300}) {
    Rig rig;
    enter(rig, kJaguarFive, 1, 2, SlotState::BONUS4);
    const std::uint32_t credit = rig.slot.getCredit();
    rig.random.push(draw);
    ASSERT_EQ(rig.slot.bonus4Pick(), 0);
    // Draws 0 and 300 give the two ends, 100 and 400; at multiplier 3 and bet 2 they pay 600 and
    // 2400.
    const auto number = static_cast<std::uint32_t>(draw + 100);
    EXPECT_EQ(rig.slot.getBonusValues()[0], static_cast<std::int32_t>(number));
    EXPECT_EQ(rig.slot.getBonusPrize(), number * 3 * 2);
    EXPECT_EQ(rig.slot.getCredit(), credit + number * 6);
    EXPECT_EQ(rig.slot.countBonus4, 1);
    EXPECT_EQ(rig.slot.getState(), SlotState::BET);
    EXPECT_EQ(rig.slot.bonus4Pick(), -1);
    ASSERT_EQ(rig.spin(testing::kLosing), 0);  // the next spin forgets the bonus prize
    EXPECT_EQ(rig.slot.getBonusPrize(), 0u);
  }
}

// The round's number is drawn from 100 to 400, both ends included: the draw asks for exactly
// the 301 numbers, no fewer and no more.
TEST(Jaguar, TheDrawCoversExactlyTheRangeWithBothEnds) {
  struct Case {
    std::int32_t draw;
    std::int32_t number;  // 0: outside the range the draw asks for
  };
  for (const Case c : {Case{0, 100}, Case{1, 101}, Case{299, 399}, Case{300, 400}, Case{-1, 0}, Case{301, 0}}) {
    Rig rig;
    enter(rig, kJaguarFive, 1, 2, SlotState::BONUS4);
    rig.random.push(c.draw);
    if (c.number == 0) {
      // The scripted source throws on a draw outside the range asked for, so throws at -1 and 301,
      // with 0 and 300 accepted, pin the range down.
      EXPECT_THROW(rig.slot.bonus4Pick(), std::logic_error) << c.draw;
      continue;
    }
    ASSERT_EQ(rig.slot.bonus4Pick(), 0) << c.draw;
    EXPECT_EQ(rig.slot.getBonusValues()[0], c.number) << c.draw;
  }
}

TEST(Roulette, WideWheelThreeTimesInTen) {
  struct Case {
    std::int32_t wheel;
    std::int32_t multiplier;  // outside the wheel's range the scripted draw throws
  };
  // The first draw selects the wheel: below 70 the multiplier runs from 3 to 14, from 70 up it
  // runs from 1 to 24. Each step pays 100 here at bet 2, so 69 and then 14 gives 1400.
  for (const Case c : {Case{69, 3}, Case{69, 14}, Case{70, 1}, Case{70, 24}, Case{0, 7}}) {
    Rig rig;
    enter(rig, kRoulette, 1, 2, SlotState::BONUS5);
    const std::uint32_t credit = rig.slot.getCredit();
    rig.random.push({c.wheel, c.multiplier});
    ASSERT_EQ(rig.slot.bonus5Pick(), 0);
    EXPECT_EQ(rig.slot.getBonusValues()[0], 100);
    EXPECT_EQ(rig.slot.getBonusValues()[1], c.multiplier);
    EXPECT_EQ(rig.slot.getBonusPrize(), 100u * static_cast<std::uint32_t>(c.multiplier));
    EXPECT_EQ(rig.slot.getCredit(), credit + 100u * static_cast<std::uint32_t>(c.multiplier));
    EXPECT_EQ(rig.slot.countBonus5, 1);
  }
  // One past either end of either wheel is outside the range the wheel asks for.
  for (const Case c : {Case{69, 2}, Case{69, 15}, Case{70, 0}, Case{70, 25}}) {
    Rig rig;
    enter(rig, kRoulette, 1, 2, SlotState::BONUS5);
    rig.random.push({c.wheel, c.multiplier});
    EXPECT_THROW(rig.slot.bonus5Pick(), std::logic_error) << c.wheel << " " << c.multiplier;
  }
}

TEST(Dice, FaceMultipliesTheSpinsLinePrize) {
  struct Case {
    std::int32_t throwDraw;
    std::int32_t face;
  };
  // The first draw decides which faces are possible: below 40 a 1 cannot come up, from 40 on it
  // can.
  for (const Case c : {Case{39, 2}, Case{39, 5}, Case{40, 1}, Case{99, 6}}) {
    Rig rig;
    enter(rig, kDice, 1, 1, SlotState::BONUS6);
    ASSERT_EQ(rig.slot.getSlotPrize(), 50u);
    const std::uint32_t credit = rig.slot.getCredit();
    rig.random.push({c.throwDraw, c.face});
    ASSERT_EQ(rig.slot.bonus6Pick(), 0);
    EXPECT_EQ(rig.slot.getBonusValues()[0], c.face);
    // The spin has already paid the 50, so the round adds only face - 1 times it: face 5 adds 200
    // for 250 in all, and face 1 adds nothing.
    EXPECT_EQ(rig.slot.getBonusPrize(), 50u * static_cast<std::uint32_t>(c.face - 1));
    EXPECT_EQ(rig.slot.getCredit(), credit + 50u * static_cast<std::uint32_t>(c.face - 1));
    EXPECT_EQ(rig.slot.countBonus6, 1);
    EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  }
  Rig narrow;
  enter(narrow, kDice, 1, 1, SlotState::BONUS6);
  narrow.random.push({39, 1});  // four throws in ten cannot show 1
  EXPECT_THROW(narrow.slot.bonus6Pick(), std::logic_error);
}

// Every pick saves the credit it paid and books it under its own round only.
TEST(BonusPicks, EachPickSavesAndPaysIntoItsOwnTotal) {
  struct Case {
    const char* name;
    Rows rows;
    SlotState state;
    std::initializer_list<std::int32_t> lead;  // draws of earlier picks, played before the one checked
    std::initializer_list<std::int32_t> draws;
    std::int32_t (*pick)(Slot&);
    std::size_t round;  // 1..6
  };
  const Case cases[] = {
      {"sun", kOneSun, SlotState::BONUS1, {}, {3}, [](Slot& s) { return s.bonus1Pick(0); }, 1},
      {"frog", kFrog, SlotState::BONUS2, {}, {0, 1, 2, 3, 4}, [](Slot& s) { return s.bonus2Pick(3); }, 2},
      {"follow-on frog",
       kFrog,
       SlotState::BONUS2,
       {0, 1, 2, 3, 4},
       {0, 1, 2, 3, 4},
       [](Slot& s) { return s.bonus3Pick(1); },
       3},
      {"jaguar", kJaguarFive, SlotState::BONUS4, {}, {150}, [](Slot& s) { return s.bonus4Pick(); }, 4},
      {"roulette", kRoulette, SlotState::BONUS5, {}, {0, 9}, [](Slot& s) { return s.bonus5Pick(); }, 5},
      {"dice", kDice, SlotState::BONUS6, {}, {99, 4}, [](Slot& s) { return s.bonus6Pick(); }, 6},
  };
  for (const Case& c : cases) {
    Rig rig;
    enter(rig, c.rows, 1, 1, c.state);
    // Only the follow-on frog has a lead. Its state is reached by a class 4 pick, so that pick is
    // made before the snapshots below and stays out of the compared amounts.
    if (c.lead.size() > 0) {
      rig.random.push(c.lead);
      ASSERT_EQ(rig.slot.bonus2Pick(4), 0) << c.name;
      ASSERT_EQ(rig.slot.getState(), SlotState::BONUS3) << c.name;
    }
    const std::int64_t outBefore = rig.slot.getData().creditOut;
    const std::uint32_t credit = rig.slot.getCredit();
    const std::size_t saves = rig.store.batches().size();
    rig.random.push(c.draws);
    ASSERT_EQ(c.pick(rig.slot), 0) << c.name;
    const std::uint32_t prize = rig.slot.getBonusPrize();
    // A prize of 0 would let the credit and total checks pass without showing anything.
    ASSERT_GT(prize, 0u) << c.name;
    EXPECT_EQ(rig.slot.getCredit(), credit + prize) << c.name;
    EXPECT_EQ(rig.store.batches().size(), saves + 1) << c.name;
    EXPECT_EQ(rig.store.getInt("PCREDIT", 0), static_cast<std::int32_t>(credit + prize)) << c.name;
    EXPECT_EQ(rig.slot.getData().creditOut, outBefore + prize) << c.name;
    const auto totals = rig.slot.stats().creditOutBonus;
    for (std::size_t round = 1; round <= 6; ++round) {
      // The prize must appear under its own round and 0 under the other five. Rounds count from 1,
      // the totals from 0.
      EXPECT_EQ(totals[round - 1], round == c.round ? prize : 0) << c.name << ": round " << round;
    }
  }
}

TEST(BonusAutoplay, AStrayFollowOnFrogStatePlaysItsPick) {
  Rig rig;
  enter(rig, kFrog, 1, 1, SlotState::BONUS2);
  rig.random.push({0, 1, 2, 3, 4});
  ASSERT_EQ(rig.slot.bonus2Pick(4), 0);
  ASSERT_EQ(rig.slot.getState(), SlotState::BONUS3);
  const std::uint32_t credit = rig.slot.getCredit();
  rig.random.push({0, 1, 2, 3, 4});
  playBonusTurn(rig.slot);  // one turn: a loop of turns would never end if it did nothing
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.countBonus3, 1);
  // 250 is what class 2 pays in the follow-on round, so the helper picked position 2 of the
  // unchanged row.
  EXPECT_EQ(rig.slot.getCredit(), credit + 250);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(BonusAutoplay, PlaysEachRoundAsTheSimulatorDoesBackToBet) {
  Rig rig;
  enter(rig, testing::Rows{"00200", "66600", "00200"}, 1, 1, SlotState::BONUS2);
  const std::uint32_t credit = rig.slot.getCredit();
  rig.random.push({0, 1, 4, 3, 4});  // frog 2 holds class 4: the follow-on opens
  rig.random.push({0, 1, 2, 3, 4});  // and its frog 2 holds class 2, 250
  // Keeps playing until the slot is back in BET, here through the frog pick and the follow-on it
  // opens.
  playOutBonus(rig.slot);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.countBonus2, 1);
  EXPECT_EQ(rig.slot.countBonus3, 1);
  EXPECT_EQ(rig.slot.getCredit(), credit + 250);

  enter(rig, testing::Rows{"00200", "77700", "00200"}, 1, 1, SlotState::BONUS1);
  rig.random.push({0, 3, 7});  // 10, 100, then the bad sun
  // One turn opens suns from position 0 on until the bad one, so this single call uses all three
  // draws.
  playBonusTurn(rig.slot);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.getBonusValues()[0], 10);
  EXPECT_EQ(rig.slot.getBonusValues()[1], 100);
  EXPECT_EQ(rig.slot.getBonusValues()[2], -1);
  EXPECT_EQ(rig.random.remaining(), 0u);
}

}  // namespace
}  // namespace engine
