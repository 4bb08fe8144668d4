// The prize list's bonus and jackpot rules, read from the tables, are what the engine pays.

#include "shell/prize_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prize_evaluator.h"

namespace shell {
namespace {

// `icon` on the first `reels` reels of the middle row (line 0); banana and grape
// alternate everywhere else, so no other line or column lines up anything.
engine::SlotGrid gridWith(int icon, int reels) {
  engine::SlotGrid grid{};
  for (int k = 0; k < 5; ++k) {
    const auto filler = static_cast<std::uint8_t>(k % 2);
    grid[k] = {filler, static_cast<std::uint8_t>(k < reels ? icon : 2 + k % 2), filler};
  }
  return grid;
}

TEST(PrizeRules, EveryLineTriggerStartsItsBonusRound) {
  const std::vector<BonusTrigger> triggers = bonusTriggers();
  ASSERT_FALSE(triggers.empty());
  for (const BonusTrigger& t : triggers) {
    EXPECT_NE(t.state, engine::SlotState::BET);
    if (t.column) continue;
    engine::Evaluation ev;
    engine::evaluateGrid(gridWith(t.icon, t.reels), 1, 1, false, ev);  // line 0 alone
    EXPECT_EQ(ev.state, t.state) << "icon " << t.icon << " x " << t.reels;
    EXPECT_EQ(ev.bonusMultiplier, t.steps) << "icon " << t.icon << " x " << t.reels;
  }
}

TEST(PrizeRules, EveryJackpotRuleWinsItsJackpotAtTwentyFiveLinesAndBetTwo) {
  const std::vector<JackpotRule> rules = jackpotRules();
  ASSERT_EQ(rules.size(), 3u);
  for (const JackpotRule& rule : rules) {
    engine::Evaluation ev;
    engine::evaluateGrid(gridWith(rule.icon, rule.reels), 25, 2, false, ev);
    EXPECT_EQ(ev.payJackpot, rule.level);
    engine::evaluateGrid(gridWith(rule.icon, rule.reels), 24, 2, false, ev);
    EXPECT_EQ(ev.payJackpot, 0) << "no jackpot below 25 lines";
  }
  EXPECT_EQ(rules[0].minimumCredits, 200000u);
}

// A designer's variant: the rules shown are its own, and its engine pays them.
TEST(PrizeRules, TheRulesAreThoseOfTheMathsPlayed) {
  engine::MathTables variant = engine::builtInTables();
  variant.jackpotMinimum[0] = 12'345'600;
  for (engine::PaytableRow& row : variant.paytable) {
    if (row.bonus == 33) row.bonus = 12;  // five jaguars start the sun pick with two steps
  }
  const engine::SlotMath math(variant);
  EXPECT_EQ(jackpotRules(variant)[0].minimumCredits, 123456u);
  const std::vector<BonusTrigger> triggers = bonusTriggers(variant);
  const auto sunByJaguars = std::find_if(
      triggers.begin(), triggers.end(), [](const BonusTrigger& t) { return t.icon == 5 && t.reels == 5 && !t.column; });
  ASSERT_NE(sunByJaguars, triggers.end());
  EXPECT_EQ(sunByJaguars->state, engine::SlotState::BONUS1);
  EXPECT_EQ(sunByJaguars->steps, 2);
  engine::Evaluation ev;
  engine::evaluateGrid(math, gridWith(5, 5), 1, 1, false, ev);
  EXPECT_EQ(ev.state, engine::SlotState::BONUS1);
  EXPECT_EQ(ev.bonusMultiplier, 2);
}

}  // namespace
}  // namespace shell
