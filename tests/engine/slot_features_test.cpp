/*
 * Runs the slot on scripted draws, a hand-moved clock and a recording store, and checks what
 * surrounds the line prizes: the six-number card, losing streaks, timed credit and top-ups. Saved
 * values go into the store before init, which loads them. Each spin queues its fifteen grid draws,
 * then the draws a feature asks for, in the order the engine takes them. A draw outside the
 * requested range throws, and a check that remaining() is zero also fixes how many draws were
 * made.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "slot_rig.h"

namespace engine {
namespace {

using testing::kCard;
using testing::kLosing;
using testing::pushGrid;
using testing::Rig;
using testing::Rows;

constexpr Rows kWinFive = {"00200", "11100", "00200"};  // 5 on line 0

// A saved game holding kCard with `mask` covered.
void storeCard(Rig& rig, std::int32_t mask) {
  // Values written through inner() leave no entry in batches(). Call this before init, which loads
  // the card; bit i of the mask stands for kCard[i], so 0b10 covers 13.
  rig.store.inner().setInt("PFLAGS", 1);
  for (int i = 0; i < 6; ++i) rig.store.inner().setInt("SENA" + std::to_string(i + 1), kCard[i]);
  rig.store.inner().setInt("SENAMASK", mask);
}

// A ball that matches a card number must survive up to two chance draws. The first is made even
// for a covered number, the second only for an uncovered one; a draw below its threshold replaces
// the ball with a fresh one.
TEST(Sena, BallsOnTheCardAreDampedTwice) {
  struct Case {
    const char* name;
    std::uint16_t bet;
    std::int32_t maskBefore;
    std::initializer_list<std::int32_t> draws;  // after the grid
    std::uint32_t ball;
    std::uint32_t maskAfter;
  };
  // At bet 1 the first threshold is 80 - 1 = 79: after ball 13, a 78 throws it out and the next
  // draw, 90, is the ball, while 79 lets it through. At bet 10 the threshold is 70. 90 is not on
  // kCard, so as a replacement it costs no further draw.
  const Case cases[] = {
      {"miss", 1, 0, {90}, 90, 0},
      {"first pass redraws below 80 - bet", 1, 0, {13, 78, 90}, 90, 0},
      {"first pass threshold follows the bet", 10, 0, {13, 70, 30}, 13, 0b10},
      {"empty card: second pass redraws below 30", 1, 0, {13, 79, 29, 90}, 90, 0},
      {"empty card: 30 covers", 1, 0, {13, 79, 30}, 13, 0b10},
      {"started card: second pass redraws below 94", 1, 1, {13, 79, 93, 90}, 90, 1},
      {"started card: 94 covers", 1, 1, {13, 79, 94}, 13, 0b11},
      {"covered number: no second draw", 1, 0b10, {13, 79}, 13, 0b10},
  };
  for (const Case& c : cases) {
    Rig rig({.useSena = true});
    storeCard(rig, c.maskBefore);
    rig.init();
    rig.slot.setBet(c.bet);
    ASSERT_EQ(rig.spin(kLosing, c.draws), 0) << c.name;
    EXPECT_EQ(rig.slot.getLastSenaNumber(), c.ball) << c.name;
    EXPECT_EQ(rig.slot.getSenaMask(), c.maskAfter) << c.name;
    EXPECT_EQ(rig.slot.getSenaPrize(), 0u) << c.name;
    EXPECT_EQ(rig.random.remaining(), 0u) << c.name;
  }
}

TEST(Sena, DebugRequestCoversTheFirstUncoveredNumber) {
  Rig rig({.useSena = true});
  storeCard(rig, 0b11);
  rig.init();
  rig.slot.setDebugSena(true);
  // The queued 90 is not on the card, so the covered number can come only from the request: with
  // bits 0 and 1 set, the first uncovered one is kCard[2], 25.
  ASSERT_EQ(rig.spin(kLosing, {90}), 0);
  EXPECT_EQ(rig.slot.getLastSenaNumber(), 25u);
  EXPECT_EQ(rig.slot.getSenaMask(), 0b111u);
  ASSERT_EQ(rig.spin(kLosing, {90}), 0);  // the request lasted one draw
  EXPECT_EQ(rig.slot.getSenaMask(), 0b111u);
}

TEST(Sena, CompletingTheCardPaysAndDealsANewOne) {
  Rig rig({.useSena = true});
  storeCard(rig, 0b011111);
  rig.init();
  const std::array<std::int32_t, 6> next = {2, 14, 26, 38, 50, 62};
  // Ball 61 is the one uncovered number. 79 and 94 just pass the two thresholds, and the last six
  // draws deal the new card in order, one per band.
  ASSERT_EQ(rig.spin(kLosing, {61, 79, 94, 2, 14, 26, 38, 50, 62}), 0);
  EXPECT_EQ(rig.slot.getSenaPrize(), 20000u);
  EXPECT_EQ(rig.slot.senaPrize, 20000u);
  EXPECT_EQ(rig.slot.countSena, 1);
  EXPECT_EQ(rig.slot.creditOutSena, 20000);
  EXPECT_EQ(rig.slot.getSenaMask(), 0u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.slot.getSenaNumbers()[i], next[i]);
  EXPECT_EQ(rig.slot.getCredit(), 10000u - 25u + 20000u);

  rig.setLines(24);  // below full lines: no ball, and the last prize is not paid again
  ASSERT_EQ(rig.spin(kLosing), 0);
  EXPECT_EQ(rig.slot.getSenaPrize(), 0u);
  EXPECT_EQ(rig.slot.getLastSenaNumber(), 61u);
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(BadLuck, StreaksOfFiveSixAndSevenPayThenStartAgain) {
  Rig rig({.useBadLuck = true});
  rig.init();
  rig.slot.setBet(3);
  // The stake is 25 * 3 = 75, so the prizes are 2, 8 and 40 times the stake. Paying at five and
  // six does not end the streak: one run of seven losses collects 150 + 600 + 3000 = 3750.
  const std::uint32_t prizes[] = {0, 0, 0, 0, 150, 600, 3000, 0};
  const std::int32_t ids[] = {0, 0, 0, 0, 5, 6, 7, 0};
  const std::int32_t counts[] = {1, 2, 3, 4, 5, 6, 0, 1};
  for (int spin = 0; spin < 8; ++spin) {
    ASSERT_EQ(rig.spin(kLosing), 0);
    EXPECT_EQ(rig.slot.getBadLuckPrize(), prizes[spin]) << spin;
    EXPECT_EQ(rig.slot.getBadLuckId(), ids[spin]) << spin;
    EXPECT_EQ(rig.slot.getBadLuckCount(), counts[spin]) << spin;
  }
  EXPECT_EQ(rig.slot.countBadLuck, (std::array<std::int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(rig.slot.creditOutBadLuck, 3750);
  EXPECT_EQ(rig.slot.getCredit(), 10000u - 8 * 75 + 3750);
}

TEST(BadLuck, EachBetKeepsItsOwnStreakAndOnlyFullLinesCount) {
  Rig rig({.useBadLuck = true});
  rig.init();
  rig.slot.setBet(3);
  ASSERT_EQ(rig.spin(kLosing), 0);
  ASSERT_EQ(rig.spin(kLosing), 0);
  rig.slot.setBet(4);
  ASSERT_EQ(rig.spin(kLosing), 0);
  rig.slot.setBet(3);
  ASSERT_EQ(rig.spin(kWinFive), 0);
  EXPECT_EQ(rig.slot.getData().badLuckCount[2], 0);
  EXPECT_EQ(rig.slot.getData().badLuckCount[3], 1);

  ASSERT_EQ(rig.spin(kLosing), 0);
  // Below 25 lines the counter stands still both ways: the loss does not raise it to 2 and the win
  // does not clear it. The 1 comes from the full-line loss before.
  rig.setLines(24);
  ASSERT_EQ(rig.spin(kLosing), 0);
  ASSERT_EQ(rig.spin(kWinFive), 0);
  EXPECT_EQ(rig.slot.getData().badLuckCount[2], 1);
}

// Entering a bonus round is a win for the streak, even when no line pays.
TEST(BadLuck, ASpinIntoABonusRoundWithoutALinePrizeEndsTheStreak) {
  constexpr Rows kRouletteOnly = {"00200", "88838", "00200"};  // no column of one icon: no prize
  Rig rig({.useBadLuck = true});
  rig.init();
  ASSERT_EQ(rig.spin(kLosing), 0);
  ASSERT_EQ(rig.spin(kLosing), 0);
  ASSERT_EQ(rig.slot.getBadLuckCount(), 2);
  ASSERT_EQ(rig.spin(kRouletteOnly), 0);
  ASSERT_EQ(rig.slot.getState(), SlotState::BONUS5);
  ASSERT_EQ(rig.slot.getSlotPrize(), 0u) << "the grid must enter the round without a line prize";
  EXPECT_EQ(rig.slot.getBadLuckCount(), 0);
}

// The card's six numbers and the ball each come from their own band, and from nothing wider:
// a scripted draw one past a band's end is outside what the engine asks for.
TEST(Sena, CardNumbersAndTheBallStayInTheirBands) {
  for (std::size_t band = 0; band < 6; ++band) {
    // The bands start twelve apart and are ten wide: band 2 takes 25 to 34, so 24 and 35 make the
    // script throw. The gaps keep the six numbers distinct and in rising order.
    const std::int32_t low = 1 + 12 * static_cast<std::int32_t>(band);
    for (const auto& [draw, fits] :
         {std::pair{low, true}, std::pair{low + 9, true}, std::pair{low - 1, false}, std::pair{low + 10, false}}) {
      Rig rig;
      for (std::size_t i = 0; i < 6; ++i) rig.random.push(i == band ? draw : kCard[i]);
      for (int i = 0; i < 15; ++i) rig.random.push(0);
      if (fits) {
        rig.slot.init();
        EXPECT_EQ(rig.slot.getSenaNumbers()[band], draw);
      } else {
        EXPECT_THROW(rig.slot.init(), std::logic_error) << "band " << band << ", draw " << draw;
      }
    }
  }
  // The lowest ball tried is 2 because 1 is on kCard and would ask for a chance draw that is not
  // queued.
  for (const auto& [ball, fits] :
       {std::pair{2, true}, std::pair{90, true}, std::pair{0, false}, std::pair{91, false}}) {
    Rig rig({.useSena = true});
    rig.init();
    if (fits) {
      ASSERT_EQ(rig.spin(kLosing, {ball}), 0);
      EXPECT_EQ(rig.slot.getLastSenaNumber(), static_cast<std::uint32_t>(ball));
    } else {
      EXPECT_THROW(rig.spin(kLosing, {ball}), std::logic_error) << "ball " << ball;
    }
  }
}

TEST(BadLuck, CounterLoadedAboveSevenResetsWithoutPaying) {
  Rig rig({.useBadLuck = true});
  rig.store.inner().setInt("PFLAGS", 1);
  // Counter 0 belongs to bet 1. From 9 the streak is already past 5, 6 and 7, so a loss must bring
  // it back to 0; if it went on counting up, no later loss would reach a prize.
  rig.store.inner().setInt("BADLUCK0", 9);
  rig.init();
  ASSERT_EQ(rig.spin(kLosing), 0);
  EXPECT_EQ(rig.slot.getBadLuckCount(), 0);
  EXPECT_EQ(rig.slot.getBadLuckPrize(), 0u);
}

TEST(BadLuck, DebugModeRejectsWinsBelowTheTopTier) {
  Rig rig;
  rig.init();
  rig.slot.debugBadLuck = true;
  // The winning grid is drawn and thrown away, then the losing one becomes the spin. The last
  // argument must match the slot's bet, which selects the icon weights behind the draws.
  pushGrid(rig.random, kWinFive, 1);
  ASSERT_EQ(rig.spin(kLosing), 0);
  EXPECT_EQ(rig.slot.getSlotPrize(), 0u);
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(DailyCredit, FallsDueTwelveHoursAfterTheLastCollection) {
  struct Case {
    std::int64_t elapsed;
    std::uint32_t wait;
    std::int32_t result;
  };
  // The interval of 43200 seconds runs from init when nothing has been collected yet. Past the due
  // time the wait is 0, since an unsigned result cannot go negative.
  for (const Case c : {Case{43200, 0, 0}, Case{43199, 1, -1}, Case{50000, 0, 0}}) {
    Rig rig;
    rig.init();
    rig.clock.advance(std::chrono::seconds{c.elapsed});
    EXPECT_EQ(rig.slot.nextDailyCredit(), c.wait) << c.elapsed;
    EXPECT_EQ(rig.slot.addDailyCredit(2000), c.result) << c.elapsed;
    EXPECT_EQ(rig.slot.getCredit(), c.result == 0 ? 12000u : 10000u) << c.elapsed;
    EXPECT_EQ(rig.store.batches().size(), c.result == 0 ? 1u : 0u) << c.elapsed;
  }
}

TEST(DailyCredit, CollectionStampsTheTimeAndTheLogHearsOfEachChangeOnce) {
  Rig rig;
  rig.init();
  rig.clock.advance(std::chrono::seconds{100});
  EXPECT_EQ(rig.slot.nextDailyCredit(), 43100u);
  EXPECT_EQ(rig.log.lines().back(), "100 1700000000");
  const std::size_t lines = rig.log.lines().size();
  for (int second = 0; second < 5; ++second) {
    rig.clock.advance(std::chrono::seconds{1});
    rig.slot.nextDailyCredit();  // the store's poll, once a second
  }
  EXPECT_EQ(rig.log.lines().size(), lines) << "still waiting: no new line";

  rig.clock.advance(std::chrono::hours{12});
  ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_EQ(rig.store.getInt("PLASTDAILY", 0), 1'700'043'305);
  EXPECT_EQ(rig.slot.addDailyCredit(2000), -1);
  EXPECT_EQ(rig.slot.getCredit(), 12000u);
}

// The clock turned back, and forth again, never brings the credit due before the interval
// since the latest collection has passed; the wait shown is the whole of it.
TEST(DailyCredit, AClockTurnedBackIsNeverAWayRoundTheWait) {
  struct Case {
    const char* name;
    std::chrono::seconds back;     // how far the clock goes back after a collection
    std::chrono::seconds forward;  // how far it then goes forward again
    std::uint32_t waitBehind;
    std::uint32_t waitAfter;
  };
  using std::chrono::hours;
  using std::chrono::seconds;
  // The collection is at 1700043200. An hour behind it, the wait is 3600 + 43200 = 46800; a day
  // behind it, the wait is held to 43200 instead of 129600. Going forward again counts from the
  // latest collection: 25 hours after a day back is one hour past it, leaving 39600.
  const Case cases[] = {
      {"one hour back", hours{1}, seconds{0}, 46800, 46800},
      {"a day back, then right again", hours{24}, hours{24}, 43200, 43200},
      {"a day back, right again, an hour on", hours{24}, hours{25}, 43200, 39600},
      {"a day back, right again, twelve hours on", hours{24}, hours{36}, 43200, 0},
      {"one second back", seconds{1}, seconds{43200}, 43201, 1},
      {"back to 1970", seconds{1'700'043'200}, seconds{1'700'043'200}, 43200, 43200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.init();
    rig.clock.advance(hours{12});
    ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
    rig.clock.advance(-c.back);
    EXPECT_EQ(rig.slot.nextDailyCredit(), c.waitBehind);
    EXPECT_EQ(rig.slot.addDailyCredit(2000), -1);
    // The spin saves the slot, so both stamps can be read from the store. PLASTDAILY alone would
    // not do: a day back and a day forward would look like 86400 seconds elapsed and pay at once.
    ASSERT_EQ(rig.spin(kLosing), 0);
    EXPECT_EQ(rig.store.getInt("PLASTDAILY", 0), static_cast<std::int32_t>(1'700'043'200 - c.back.count()))
        << "the stamp is brought back to the clock";
    EXPECT_EQ(rig.store.getInt("x.daily.latest", 0), 1'700'043'200) << "the latest collection stays";
    rig.clock.advance(c.forward);
    EXPECT_EQ(rig.slot.nextDailyCredit(), c.waitAfter);
    EXPECT_EQ(rig.slot.addDailyCredit(2000), c.waitAfter == 0 ? 0 : -1);
    EXPECT_EQ(rig.slot.getCredit(), (c.waitAfter == 0 ? 14000u : 12000u) - 25u);
  }
}

// A collection while the clock was ahead holds the credit back only an interval once the clock
// is put right, with one log line; and never pays twice within an interval of the clock that
// the collection saw.
TEST(DailyCredit, ACollectionLaterThanTheClockIsBroughtBackToIt) {
  using std::chrono::hours;
  using std::chrono::seconds;
  struct Case {
    const char* name;
    hours ahead;  // how far ahead of the right time the clock was at the collection
    std::uint32_t wait;
  };
  for (const Case c : {Case{"a year ahead", hours{365 * 24}, 43200}, Case{"an hour ahead", hours{1}, 46800}}) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.init();
    rig.clock.advance(c.ahead + hours{12});
    ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
    // With the clock right again, the collection lies in its future. A year ahead is cut to one
    // interval, while an hour ahead is waited out in full, 3600 + 43200 = 46800.
    rig.clock.advance(-c.ahead);
    const std::size_t lines = rig.log.lines().size();
    EXPECT_EQ(rig.slot.nextDailyCredit(), c.wait);
    EXPECT_EQ(rig.slot.nextDailyCredit(), c.wait);
    ASSERT_EQ(rig.log.lines().size(), lines + 2);
    EXPECT_EQ(rig.log.lines()[lines], fmt::format("Daily credit: the last collection ({}) is later than the clock "
                                                  "(1700043200); the wait starts now",
                                                  1'700'043'200 + seconds{c.ahead}.count()));
    rig.clock.advance(seconds{c.wait - 1});
    EXPECT_EQ(rig.slot.addDailyCredit(2000), -1) << "not a second early";
    rig.clock.advance(seconds{1});
    EXPECT_EQ(rig.slot.addDailyCredit(2000), 0);
    EXPECT_EQ(rig.slot.getCredit(), 14000u);
    EXPECT_EQ(rig.store.getInt("PLASTDAILY", 0), static_cast<std::int32_t>(1'700'043'200 + c.wait));
  }
}

// The stamp a year ahead of the clock in a save of an earlier version: the wait is an interval
// from the launch, not a year.
TEST(DailyCredit, ASavedCollectionAheadOfTheClockWaitsOneIntervalFromTheLaunch) {
  Rig rig;
  rig.store.setInt("PFLAGS", 1);
  rig.store.setInt("PCREDIT", 10145);
  // This save holds no x.daily.latest, so the stamp is the sole record of a collection. Taken as
  // it stands, it would hold the credit back for over a year.
  rig.store.setInt("PLASTDAILY", 1'700'000'000 + 365 * 86400);
  rig.init();
  EXPECT_EQ(rig.slot.nextDailyCredit(), 43200u);
  rig.clock.advance(std::chrono::hours{12});
  EXPECT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_EQ(rig.slot.getCredit(), 12145u);
}

TEST(DailyCredit, TheClockCountsInUtcWhateverTheTimeZone) {
  Rig rig;
  rig.clock.setUtcOffset(std::chrono::hours{-3});
  rig.init();
  EXPECT_EQ(rig.slot.getData().lastDailyCredit, 1'700'000'000u);
  // From -3 to +9 local time jumps twelve hours, exactly one interval, so a count in local time
  // would find the credit due here.
  rig.clock.setUtcOffset(std::chrono::hours{9});  // the player flies east: no hours gained
  EXPECT_EQ(rig.slot.nextDailyCredit(), 43200u);
  rig.clock.advance(std::chrono::hours{12});
  ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_EQ(rig.store.getInt("PLASTDAILY", 0), 1'700'043'200);
}

TEST(TopUps, RewardAndPacksAreSavedAtOnce) {
  Rig rig;
  rig.init();
  rig.slot.AddRewardCredit();
  rig.slot.AddRewardCredit();
  EXPECT_EQ(rig.slot.getCredit(), 18000u);
  EXPECT_EQ(rig.store.getInt("PCREDIT", 0), 18000);
  rig.slot.addCredit(50000);
  EXPECT_EQ(rig.store.getInt("PCREDIT", 0), 68000);
  EXPECT_EQ(rig.store.batches().size(), 3u);
}

TEST(TopUps, AreCountedAsAddedAndAFullCreditCountsOnlyWhatFitted) {
  Rig rig;
  rig.init();
  rig.slot.AddRewardCredit();
  rig.slot.addCredit(500);
  rig.clock.advance(std::chrono::hours{12});
  ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_EQ(rig.slot.addDailyCredit(2000), -1);
  EXPECT_EQ(rig.slot.creditTopUp, 4000 + 500 + 2000);
  // debugCredit sets the credit without counting it as a top-up. It leaves room for 10, so 10 of
  // the next 100 fit and are counted.
  rig.slot.debugCredit(std::numeric_limits<std::uint32_t>::max() - 10);
  rig.slot.addCredit(100);
  EXPECT_EQ(rig.slot.creditTopUp, 6500 + 10);
}

TEST(TopUps, EveryCreditAdditionStopsAtTheTopOf32Bits) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  struct Case {
    const char* name;
    void (*add)(Rig&);
  };
  const Case cases[] = {
      {"addCredit", [](Rig& rig) { rig.slot.addCredit(100); }},
      {"reward", [](Rig& rig) { rig.slot.AddRewardCredit(); }},
      {"daily",
       [](Rig& rig) {
         rig.clock.advance(std::chrono::hours{12});
         rig.slot.addDailyCredit(2000);
       }},
      {"line prize",
       [](Rig& rig) {
         // One line keeps the stake at 1, below the prize of 5: kMax - 3 - 1 + 5 passes the top by
         // one. At 25 lines the stake would outweigh the prize and the limit would not be reached.
         rig.setLines(1);
         rig.spin(kWinFive);
       }},
      {"jackpot",
       [](Rig& rig) {
         rig.slot.setBet(2);
         rig.spinAccepted({"00200", "99990", "00200"});
       }},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.init();
    rig.slot.debugCredit(kMax - 3);
    c.add(rig);
    EXPECT_EQ(rig.slot.getCredit(), kMax) << c.name;
    // The store holds signed 32-bit values, so a credit with all 32 bits set is saved as -1.
    EXPECT_EQ(rig.store.getInt("PCREDIT", 0), -1) << c.name;
  }

  Rig bonus;
  bonus.init();
  bonus.setLines(1);
  ASSERT_EQ(bonus.spin({"00200", "55555", "00200"}), 0);
  // The credit is set after the spin that starts the bonus, so its stake and line prize are
  // already settled and just the pick's prize meets the limit.
  bonus.slot.debugCredit(kMax - 3);
  bonus.random.push(300);
  ASSERT_EQ(bonus.slot.bonus4Pick(), 0);
  EXPECT_EQ(bonus.slot.getCredit(), kMax);
}

}  // namespace
}  // namespace engine
