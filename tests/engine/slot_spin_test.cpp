/*
 * Plays whole spins from stake to payout and checks refusals, jackpots, the loop that redraws a
 * grid, the start of the bonuses, the controls and the debug requests. The script follows the
 * engine's order: fifteen draws for a grid, the acceptance draws its prize asks for, then the same
 * for the next grid if this one is refused. Tests therefore queue refused grids first and the kept
 * one last, and an empty script at the end shows where the loop stopped.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/slot_defs.h"
#include "slot_rig.h"

namespace engine {
namespace {

using testing::evaluate;
using testing::kCard;
using testing::kLosing;
using testing::pushGrid;
using testing::Rig;
using testing::Rows;

constexpr Rows kSunOnLine0 = {"00200", "77700", "00200"};
constexpr Rows kJaguarFive = {"00200", "55555", "00200"};
constexpr Rows kSunThenFrog = {"66600", "77711", "00200"};  // line 0 sun, line 1 frog

TEST(SlotPlay, RefusesWithoutChangingAnything) {
  Rig rig;
  rig.slot.setBet(0);
  EXPECT_EQ(rig.slot.play(), -1);  // before init; no draw is made
  EXPECT_EQ(rig.slot.getBet(), 1u);
  EXPECT_EQ(rig.slot.getLines(), 25u);

  rig.init();
  // The stake is 25 lines at bet 1. A credit of 24 is one short and gives -3; exactly 25 is
  // enough, and the spin takes it to 0.
  rig.slot.debugCredit(24);
  EXPECT_EQ(rig.slot.play(), -3);
  EXPECT_EQ(rig.slot.getCredit(), 24u);
  EXPECT_EQ(rig.slot.hands, 0u);
  EXPECT_TRUE(rig.store.batches().empty());

  rig.slot.debugCredit(25);
  EXPECT_EQ(rig.spin(kLosing), 0);
  EXPECT_EQ(rig.slot.getCredit(), 0u);

  rig.slot.debugCredit(100);
  rig.setLines(1);
  ASSERT_EQ(rig.spin(kJaguarFive), 0);
  ASSERT_EQ(rig.slot.getState(), SlotState::BONUS4);
  const std::uint32_t credit = rig.slot.getCredit();
  // A pending bonus blocks the next spin with -2. No grid is queued, so a draw made before this
  // check would throw.
  EXPECT_EQ(rig.slot.play(), -2);
  EXPECT_EQ(rig.slot.getCredit(), credit);
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(SlotPlay, StakeFeedsEveryJackpotBeforeTheDraw) {
  Rig rig;
  rig.init();
  rig.slot.setBet(10);
  ASSERT_EQ(rig.spin(kLosing), 0);
  // The counters hold hundredths of a credit, and the whole stake of 25 * 10 goes into each of the
  // three instead of being shared out.
  EXPECT_EQ(rig.slot.getData().jackpot1, 20000250u);
  EXPECT_EQ(rig.slot.getData().jackpot2, 10000250u);
  EXPECT_EQ(rig.slot.getData().jackpot3, 5000250u);
  EXPECT_EQ(rig.slot.getCredit(), 9750u);
  EXPECT_EQ(rig.slot.getData().creditIn, 250);
  EXPECT_EQ(rig.slot.hands, 1u);
}

TEST(SlotPlay, OneLineAtBetOneShowsAJackpotCreditEveryHundredSpins) {
  Rig rig;
  rig.init();
  rig.setLines(1);
  // Each spin adds one hundredth. After 99 spins the counter is 20000099 and still shows 200000,
  // since the fraction is cut off; the hundredth makes it 20000100, shown as 200001.
  for (int spin = 1; spin <= 100; ++spin) {
    ASSERT_EQ(rig.spin(kLosing), 0);
    EXPECT_EQ(rig.slot.getJackpot1(), spin < 100 ? 200000u : 200001u) << spin;
  }
}

TEST(SlotPlay, PaysTheWonJackpotAndResetsOnlyIt) {
  struct Case {
    Rows rows;
    std::uint32_t level;
    std::uint32_t won;
  };
  const Case cases[] = {
      {{"00200", "99999", "00200"}, 1, 200002},
      {{"00200", "88888", "00200"}, 2, 100002},
      {{"00200", "99990", "00200"}, 3, 50002},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.init();
    rig.slot.setBet(10);
    const std::uint32_t linePrize = evaluate(c.rows, 25, 10).slotPrize;
    ASSERT_EQ(rig.spinAccepted(c.rows), 0);
    const std::uint32_t prizes[] = {rig.slot.getJackpot1Prize(), rig.slot.getJackpot2Prize(),
                                    rig.slot.getJackpot3Prize()};
    const std::uint32_t amounts[] = {rig.slot.getData().jackpot1, rig.slot.getData().jackpot2,
                                     rig.slot.getData().jackpot3};
    const std::uint32_t minima[] = {SlotDefs::JACKPOT1_MIN, SlotDefs::JACKPOT2_MIN, SlotDefs::JACKPOT3_MIN};
    for (std::uint32_t level = 1; level <= 3; ++level) {
      EXPECT_EQ(prizes[level - 1], level == c.level ? c.won : 0u) << c.level;
      // The stake goes in before the win is paid: 20000250 hundredths pay 200002, the half credit
      // is dropped, and the counter falls to its minimum without the 250. The two jackpots not won
      // keep theirs.
      EXPECT_EQ(amounts[level - 1], minima[level - 1] + (level == c.level ? 0u : 250u)) << c.level;
    }
    const std::int32_t counts[] = {rig.slot.countJackpot1, rig.slot.countJackpot2, rig.slot.countJackpot3};
    EXPECT_EQ(counts[c.level - 1], 1);
    EXPECT_EQ(rig.slot.getCredit(), 10000u - 250u + c.won + linePrize * 10);
    EXPECT_EQ(rig.slot.creditOutJackpot, c.won);
  }

  Rig off;  // at bet 1 the same line wins no jackpot
  off.init();
  ASSERT_EQ(off.spinAccepted(cases[0].rows), 0);
  EXPECT_EQ(off.slot.getJackpot1Prize(), 0u);
  EXPECT_EQ(off.slot.getData().jackpot1, 20000025u);
}

TEST(SlotPlay, AcceptanceTestDrawsOnlyPastItsThresholds) {
  struct Case {
    const char* name;
    std::uint32_t lines;
    std::uint16_t bet;
    Rows rows;
    std::initializer_list<std::int32_t> draws;
    bool accepted;
  };
  const Rows big = {"00200", "33333", "00200"};  // 150 on line 0
  const Rows mid = {"00200", "11111", "00200"};  // 50
  const Rows hundred = {"00200", "22222", "00200"};
  // A prize of 100 or more must first draw at least the difficulty; then a prize of 50 or more
  // must draw at least 0.6 times it. With 11 that limit is 6.6, so 6 fails and 7 passes; with 17
  // it is 10.2. A failed first draw ends the test, which is why those cases queue one number.
  const Case cases[] = {
      {"d11 big, first draw below 11", 1, 1, big, {10}, false},
      {"d11 big, second draw below 6.6", 1, 1, big, {11, 6}, false},
      {"d11 big, both pass", 1, 1, big, {11, 7}, true},
      {"d11 exactly 100 draws twice", 1, 1, hundred, {11, 6}, false},
      {"d11 mid, below 6.6", 1, 1, mid, {6}, false},
      {"d11 mid, passes", 1, 1, mid, {7}, true},
      {"d17 big, first draw below 17", 25, 2, big, {16}, false},
      {"d17 big, second draw below 10.2", 25, 2, big, {17, 10}, false},
      {"d17 big, both pass", 25, 2, big, {17, 11}, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.init();
    rig.setLines(c.lines);
    rig.slot.setBet(c.bet);
    const std::uint32_t prize = evaluate(c.rows, static_cast<std::uint16_t>(c.lines), c.bet).slotPrize;
    ASSERT_GE(prize, 50u) << c.name;
    pushGrid(rig.random, c.rows, c.bet);
    rig.random.push(c.draws);
    // A refused grid is replaced within the same play(), so the losing grid has to be ready behind
    // it.
    if (!c.accepted) pushGrid(rig.random, kLosing, c.bet);
    ASSERT_EQ(rig.slot.play(), 0) << c.name;
    EXPECT_EQ(rig.slot.getSlotPrize(), c.accepted ? prize * c.bet : 0u) << c.name;
    EXPECT_EQ(rig.random.remaining(), 0u) << c.name;
  }
}

// The roulette's trigger at bets 1, 2 and 5, on grids that hold three icon 8 on line 0 and
// three jackpot icons: the dice bonus may start only from a prize sum of 20 times the bet, so
// the same grid that a bet of 1 redraws as two bonuses at once starts the roulette at bet 2;
// and a prize sum of 50 or more meets the acceptance test with the difficulty of its setting.
TEST(SlotPlay, TheRouletteTriggerAtEachBetFollowsTheDiceAndAcceptanceRules) {
  struct Case {
    std::uint16_t bet;
    Rows rows;
    std::initializer_list<std::int32_t> acceptanceDraws;
    bool roulette;  // else the grid is redrawn: the next, losing one is the spin
  };
  const Rows sum25 = {"00000", "88812", "93949"};  // 25 on line 1, the trigger on line 0
  const Rows sum50 = {"11111", "88812", "93949"};  // 50 on line 1
  // The third case would owe an acceptance draw for its 50, yet none is queued: the clash of two
  // bonuses refuses the grid before that test. At bet 5 the dice need 100, so the roulette stands
  // alone and the 50 goes on to the acceptance test.
  const Case cases[] = {
      {1, sum25, {}, false},   // 25 >= 20: roulette and dice at once
      {2, sum25, {}, true},    // 25 < 40: the roulette alone
      {2, sum50, {}, false},   // 50 >= 40
      {5, sum50, {6}, false},  // 50 < 100, but 6 < 11 * 0.6 fails the acceptance test
      {5, sum50, {7}, true},
  };
  for (const Case& c : cases) {
    const std::string at = fmt::format("bet {}, line prizes {}", c.bet, c.rows[0]);
    ASSERT_EQ(evaluate(c.rows, 3, c.bet).state, SlotState::BONUS5) << at;  // as far as the evaluation went
    Rig rig;
    rig.init();
    rig.setLines(3);
    rig.slot.setBet(c.bet);
    pushGrid(rig.random, c.rows, c.bet);
    rig.random.push(c.acceptanceDraws);
    if (!c.roulette) pushGrid(rig.random, kLosing, c.bet);
    ASSERT_EQ(rig.slot.play(), 0) << at;
    EXPECT_EQ(rig.slot.getState(), c.roulette ? SlotState::BONUS5 : SlotState::BET) << at;
    EXPECT_EQ(rig.slot.getBonusMultiplier(), c.roulette ? 1u : 0u) << at;
    EXPECT_EQ(rig.slot.getBonusValues()[0], c.roulette ? static_cast<std::int32_t>(50 * c.bet) : 0) << at;
    EXPECT_EQ(rig.random.remaining(), 0u) << at;
  }
}

TEST(SlotPlay, ConflictingBonusesAreRedrawn) {
  Rig rig;
  rig.init();
  rig.setLines(2);
  pushGrid(rig.random, kSunThenFrog, 1);
  ASSERT_EQ(rig.spin(kLosing), 0);
  EXPECT_EQ(rig.slot.getState(), SlotState::BET);
  EXPECT_EQ(rig.slot.getSlotIcons(), testing::gridOf(kLosing));
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(SlotPlay, The10001stDrawIsKeptWithItsPartialEvaluation) {
  Rig rig;
  rig.init();
  rig.setLines(2);
  for (int draw = 0; draw < 10001; ++draw) pushGrid(rig.random, kSunThenFrog, 1);
  ASSERT_EQ(rig.slot.play(), 0);  // a 10002nd draw would find the script dry and throw
  EXPECT_EQ(rig.random.remaining(), 0u);
  EXPECT_EQ(rig.slot.getSlotIcons(), testing::gridOf(kSunThenFrog));
  EXPECT_EQ(rig.slot.getState(), SlotState::BONUS1);
  EXPECT_EQ(rig.slot.getBonusMultiplier(), 1u);
  EXPECT_EQ(rig.slot.getLinePrizeMask(), 1u);
}

TEST(SlotPlay, The10001stDrawStillMakesItsAcceptanceDraws) {
  const Rows big = {"00200", "33333", "00200"};  // 150 on line 0: two acceptance draws
  Rig rig;
  rig.init();
  rig.setLines(1);
  for (int draw = 0; draw < 10001; ++draw) {
    pushGrid(rig.random, big, 1);
    // Each grid uses one acceptance draw: 0 fails against 11, so the second is not made. The last
    // grid spends its draw as well, then is kept with its 150 despite the refusal.
    rig.random.push(0);  // below the difficulty: refused
  }
  ASSERT_EQ(rig.slot.play(), 0);
  EXPECT_EQ(rig.random.remaining(), 0u);
  EXPECT_EQ(rig.slot.getSlotIcons(), testing::gridOf(big));
  EXPECT_EQ(rig.slot.getSlotPrize(), 150u);
}

TEST(SlotPlay, JackpotGrowthStopsAtTheTopOf32Bits) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  Rig rig;
  rig.store.inner().setInt("PFLAGS", 1);
  for (const char* key : {"PJACKPOT1", "PJACKPOT2", "PJACKPOT3"}) {
    // As a signed value kMax - 100 is stored as -101 and has to be read back as unsigned. Without
    // the limit, adding 250 would wrap around to 149.
    rig.store.inner().setInt(key, static_cast<std::int32_t>(kMax - 100));
  }
  rig.init();
  rig.slot.setBet(10);
  ASSERT_EQ(rig.spin(kLosing), 0);  // 250 staked into each
  EXPECT_EQ(rig.slot.getData().jackpot1, kMax);
  EXPECT_EQ(rig.slot.getData().jackpot2, kMax);
  EXPECT_EQ(rig.slot.getData().jackpot3, kMax);
}

TEST(SlotPlay, CreditOutCountsEverySourceOfASpin) {
  struct Case {
    const char* name;
    SlotConfig config;
    void (*prepare)(Rig&);  // before init
    void (*play)(Rig&);
    std::uint32_t (*extra)(const Slot&);  // the prize besides the line prize
  };
  const Case cases[] = {
      {"jackpot",
       {},
       [](Rig&) {},
       [](Rig& rig) {
         rig.slot.setBet(2);
         ASSERT_EQ(rig.spinAccepted({"00200", "99990", "00200"}), 0);
       },
       [](const Slot& s) { return s.getJackpot3Prize(); }},
      {"sena",
       {.useSena = true},
       [](Rig& rig) {
         rig.store.inner().setInt("PFLAGS", 1);
         for (int i = 0; i < 6; ++i) rig.store.inner().setInt("SENA" + std::to_string(i + 1), kCard[i]);
         rig.store.inner().setInt("SENAMASK", 0b011111);
       },
       [](Rig& rig) {
         ASSERT_EQ(rig.spin(kLosing, {61, 79, 94, 2, 14, 26, 38, 50, 62}), 0);
       },
       [](const Slot& s) { return s.getSenaPrize(); }},
      {"bad luck",
       {.useBadLuck = true},
       [](Rig&) {},
       [](Rig& rig) {
         // Four losses pay nothing and the fifth pays, so the last spin's prize is also the total
         // that the five add to creditOut.
         for (int spin = 0; spin < 5; ++spin) ASSERT_EQ(rig.spin(kLosing), 0);
       },
       [](const Slot& s) { return s.getBadLuckPrize(); }},
  };
  for (const Case& c : cases) {
    Rig rig(c.config);
    c.prepare(rig);
    rig.init();
    c.play(rig);
    const std::uint32_t extra = c.extra(rig.slot);
    // Without this check, a case whose prize never came could compare equal sums and prove nothing
    // about its source.
    ASSERT_GT(extra, 0u) << c.name;
    EXPECT_EQ(rig.slot.getData().creditOut, std::int64_t{extra} + rig.slot.creditOutSlot) << c.name;
  }
}

TEST(SlotPlay, TriggersOfOneBonusAddUpAndLinePrizesStillPay) {
  Rig rig;
  rig.init();
  rig.setLines(3);
  ASSERT_EQ(rig.spin({"77700", "77700", "11100"}), 0);
  EXPECT_EQ(rig.slot.getState(), SlotState::BONUS1);
  EXPECT_EQ(rig.slot.getBonusMultiplier(), 2u);
  EXPECT_EQ(rig.slot.getSlotPrize(), 5u);
  EXPECT_EQ(rig.slot.getCredit(), 10000u - 3u + 5u);
  EXPECT_EQ(rig.slot.getLinePrizeMask(), 0b111u);
}

TEST(SlotPlay, InitBonusPreparesRouletteAndDice) {
  Rig roulette;
  roulette.init();
  roulette.setLines(1);
  roulette.slot.setBet(2);
  ASSERT_EQ(roulette.spin({"00200", "88800", "00200"}), 0);
  ASSERT_EQ(roulette.slot.getState(), SlotState::BONUS5);
  BonusValues expected{};
  expected[0] = 100;
  EXPECT_EQ(roulette.slot.getBonusValues(), expected);

  Rig dice;
  dice.init();
  dice.setLines(1);
  // The three icons 9 stand on the top row, which is not played, and still count for the dice. The
  // 50 clears the 20 needed at bet 1 and calls for one acceptance draw, where 7 passes the limit
  // of 6.6.
  ASSERT_EQ(dice.spin({"99900", "11111", "00200"}, {7}), 0);  // 50 on line 0, three icon 9
  ASSERT_EQ(dice.slot.getState(), SlotState::BONUS6);
  EXPECT_EQ(dice.slot.getBonusValues()[0], 50);
}

// Bet 1 draws from its own icon weights: each icon's smallest and largest draw at each bet
// gives that icon, and the two tables' bands differ at icons 2 and 3.
TEST(SlotPlay, EachBetDrawsFromItsOwnIconWeights) {
  for (const std::uint16_t bet : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{10}}) {
    for (const bool last : {false, true}) {
      Rig rig;
      rig.init();
      rig.slot.setBet(bet);
      // Draw 112 is the last one for icon 2 at bet 1 (39 + 38 + 36 - 1), but at bet 2 icon 2 ends
      // at 111 and 112 gives icon 3. The grid holds both icons, so a slot using the wrong table
      // would show another grid.
      testing::pushGrid(rig.random, kLosing, bet, last);
      ASSERT_EQ(rig.slot.play(), 0);
      EXPECT_EQ(rig.slot.getSlotIcons(), testing::gridOf(kLosing)) << "bet " << bet << (last ? ", largest draws" : "");
    }
  }
  EXPECT_NE(testing::lastDrawFor(2, 1), testing::lastDrawFor(2, 2)) << "the grid above must tell the tables apart";
}

TEST(SlotPlay, DifficultyIsLoggedOnceAtTheFirstSpin) {
  for (const std::uint16_t bet : {std::uint16_t{1}, std::uint16_t{2}}) {
    Rig rig;
    rig.init();
    rig.slot.setBet(bet);
    ASSERT_EQ(rig.spin(kLosing), 0);
    ASSERT_EQ(rig.spin(kLosing), 0);
    const auto& lines = rig.log.lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Difficult"); }), 1);
    ASSERT_FALSE(lines.empty());
    // Reading the front line also shows that init logs nothing before it.
    EXPECT_EQ(lines.front(), bet == 1 ? "Difficult: 11" : "Difficult: 17");
  }
}

TEST(SlotControls, BetAndLinesWrapAndStayPutDuringABonus) {
  Rig rig;
  rig.init();
  rig.slot.setBet(10);
  rig.slot.betUp();
  EXPECT_EQ(rig.slot.getBet(), 1u);
  rig.slot.lineUp();
  EXPECT_EQ(rig.slot.getLines(), 1u);
  for (const std::uint16_t bad : {std::uint16_t{0}, std::uint16_t{11}}) {
    rig.slot.setBet(bad);
    EXPECT_EQ(rig.slot.getBetPrice(), 1u);
    EXPECT_EQ(rig.slot.getBet(), 1u);
  }
  EXPECT_FALSE(rig.slot.isJackpotOn());

  ASSERT_EQ(rig.spin(kJaguarFive), 0);
  ASSERT_EQ(rig.slot.getState(), SlotState::BONUS4);
  rig.slot.betUp();
  rig.slot.lineUp();
  rig.slot.setBet(7);
  EXPECT_EQ(rig.slot.getBet(), 1u);
  EXPECT_EQ(rig.slot.getLines(), 1u);
}

TEST(SlotControls, JackpotIsOnOnlyAtFullLinesAndBetTwo) {
  Rig rig;
  rig.init();
  EXPECT_FALSE(rig.slot.isJackpotOn());  // 25 lines, bet 1
  rig.slot.setBet(2);
  EXPECT_TRUE(rig.slot.isJackpotOn());
  rig.slot.setBet(10);
  // The first step wraps 25 to 1 and the other 23 climb to 24. Even bet 10 does not make up for
  // one line short of full.
  for (int i = 0; i < 24; ++i) rig.slot.lineUp();  // 24 lines
  EXPECT_FALSE(rig.slot.isJackpotOn());
}

TEST(SlotDebug, RequestedStateIsSearchedForOneSpin) {
  Rig rig;
  rig.init();
  rig.setLines(1);
  rig.slot.setDebugState(SlotState::BONUS4, true);
  rig.slot.setDebugState(SlotState::BONUS3, false);  // keeps BONUS4, drops the jackpot request
  pushGrid(rig.random, kLosing, 1);
  ASSERT_EQ(rig.spin(kJaguarFive), 0);
  EXPECT_EQ(rig.slot.getState(), SlotState::BONUS4);
  rig.random.push(0);
  // The pick ends the bonus, or the next play() would return -2. If the request still held, the
  // losing grid would be refused and the empty script would throw.
  ASSERT_EQ(rig.slot.bonus4Pick(), 0);
  ASSERT_EQ(rig.spin(kLosing), 0);  // the request is gone
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(SlotDebug, JackpotRequestRedrawsOnlyWhileTheJackpotIsOn) {
  const Rows jackpot3 = {"00200", "99990", "00200"};
  Rig on;
  on.init();
  on.slot.setBet(2);
  on.slot.setDebugState(SlotState::BET, true);
  pushGrid(on.random, kLosing, 2);
  ASSERT_EQ(on.spinAccepted(jackpot3), 0);
  EXPECT_GT(on.slot.getJackpot3Prize(), 0u);
  ASSERT_EQ(on.slot.getState(), SlotState::BONUS6);  // four icon 9 and a prize start the dice
  on.random.push({0, 2});
  ASSERT_EQ(on.slot.bonus6Pick(), 0);
  ASSERT_EQ(on.spin(kLosing), 0);  // the request lasted one spin

  Rig off;
  off.init();
  off.slot.setDebugState(SlotState::BET, true);
  // At bet 1 no jackpot can be won, so holding to the request would redraw up to the limit. The
  // slot keeps the first grid instead; a redraw would find the script empty.
  ASSERT_EQ(off.spin(kLosing), 0);
  EXPECT_EQ(off.random.remaining(), 0u);
  EXPECT_EQ(on.random.remaining(), 0u);
}

}  // namespace
}  // namespace engine
