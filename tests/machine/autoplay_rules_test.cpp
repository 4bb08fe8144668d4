// Autoplay's stop rules on their own, at the credit where each one turns.

#include <gtest/gtest.h>

#include "machine/autoplay_rules.h"

namespace machine {
namespace {

// Ten of these stakes are 250 credits and a hundred are 2500, which is where the loss cases below
// get their kStart - 250 and kStart - 2500.
constexpr std::uint64_t kStake = 25;
constexpr std::uint64_t kStart = 10000;

TEST(AutoplayRules, EachLimitTurnsAtItsExactCredit) {
  struct Case {
    const char* what;
    AutoplayPlan plan;
    std::uint64_t credit;
    std::uint64_t paid;
    std::optional<AutoplayStop> stop;
  };
  // The loss limit compares strictly and the win limit inclusively. Ten stakes lost are 250
  // credits, so kStart - 250 plays on and kStart - 251 stops, while a win of 20 stakes stops at
  // 500 and plays on at 499. The win is judged by what the one spin paid, not by how far the
  // credit has risen.
  const Case cases[] = {
      {"a loss of exactly 10 stakes plays on", {.spins = 50, .lossLimit = 10}, kStart - 250, 0, std::nullopt},
      {"one credit more stops", {.spins = 50, .lossLimit = 10}, kStart - 251, 0, AutoplayStop::kLossLimit},
      {"100 stakes", {.spins = 50, .lossLimit = 100}, kStart - 2500, 0, std::nullopt},
      {"100 stakes and one", {.spins = 50, .lossLimit = 100}, kStart - 2501, 0, AutoplayStop::kLossLimit},
      {"no loss limit", {.spins = 50}, 24, 0, AutoplayStop::kLowCredit},
      {"a credit above the start is no loss", {.spins = 50, .lossLimit = 10}, kStart + 400, 425, std::nullopt},
      {"a win of one credit under 20 stakes plays on", {.spins = 50, .winLimit = 20}, kStart, 499, std::nullopt},
      {"a win of exactly 20 stakes stops", {.spins = 50, .winLimit = 20}, kStart, 500, AutoplayStop::kWinLimit},
      {"50 stakes", {.spins = 50, .winLimit = 50}, kStart, 1249, std::nullopt},
      {"50 stakes exactly", {.spins = 50, .winLimit = 50}, kStart, 1250, AutoplayStop::kWinLimit},
      {"no win limit", {.spins = 50}, kStart + 100000, 100025, std::nullopt},
      {"the win is named before the loss",
       {.spins = 50, .lossLimit = 10, .winLimit = 20},
       kStart - 300,
       500,
       AutoplayStop::kWinLimit},
      {"a credit of one stake plays on", {.spins = 50}, kStake, 0, std::nullopt},
      {"a credit under the stake stops", {.spins = 50}, kStake - 1, 0, AutoplayStop::kLowCredit},
      {"the last spin ends the run", {.spins = 1}, kStart, 0, AutoplayStop::kSpinsDone},
  };
  for (const Case& c : cases) {
    // Fresh rules for each case, since afterSpin uses up a spin. A plan of 50 keeps the spin count
    // from ending the cases that test another limit.
    AutoplayRules rules(c.plan, kStake, kStart);
    EXPECT_EQ(rules.afterSpin(c.credit, c.paid), c.stop) << c.what;
  }
}

TEST(AutoplayRules, CountsTheSpinsLeftDownToTheEnd) {
  AutoplayRules rules({.spins = 10}, kStake, kStart);
  for (int spin = 1; spin <= 10; ++spin) {
    ASSERT_EQ(rules.beforeSpin(kStart), std::nullopt) << "spin " << spin;
    // The count still includes the spin about to be played: 10 before the first, 1 before the
    // last. It falls in afterSpin, not in beforeSpin.
    EXPECT_EQ(rules.remaining(), 11 - spin);
    const auto stop = rules.afterSpin(kStart, kStake);
    // The reason is wrapped in an optional so that both arms of the conditional have a common
    // type.
    EXPECT_EQ(stop, spin == 10 ? std::optional(AutoplayStop::kSpinsDone) : std::nullopt) << "after spin " << spin;
  }
  EXPECT_EQ(rules.remaining(), 0);
  // With no spins left the rules also refuse at the start of a spin, so a caller that asks again
  // gets the same reason.
  EXPECT_EQ(rules.beforeSpin(kStart), AutoplayStop::kSpinsDone);
}

TEST(AutoplayRules, AFeatureStopsTheRunOnlyWhenAskedTo) {
  struct Case {
    SpinFeatures drawn;
    std::optional<AutoplayStop> on;
  };
  // When one spin draws both a round and a jackpot, the round is the reason given.
  const Case cases[] = {
      {{}, std::nullopt},
      {{.bonusRound = true}, AutoplayStop::kBonusRound},
      {{.jackpot = true}, AutoplayStop::kJackpot},
      {{.senaPrize = true}, AutoplayStop::kSenaPrize},
      {{.bonusRound = true, .jackpot = true}, AutoplayStop::kBonusRound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoplayRules({.stopOnFeature = true}, kStake, kStart).onDrawn(c.drawn), c.on);
    EXPECT_EQ(AutoplayRules({.stopOnFeature = false}, kStake, kStart).onDrawn(c.drawn), std::nullopt);
  }
}

}  // namespace
}  // namespace machine
