// The sum under the sun's and the frog's prize: the sun's after every pick, the frog's once
// its pick is revealed.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bonus/frog_script.h"
#include "bonus/prize_sum.h"
#include "bonus/sun_script.h"
#include "bonus_rig.h"

namespace {

using bonus_test::BonusRig;
using engine::SlotState;

// A missing component or label gives a text of its own instead of an empty one, so the checks for
// "" cannot pass on a screen that has no sum at all.
std::string sumOn(const platform::SceneObject& screen) {
  const auto* explains = screen.get<bonus::PrizeSum>();
  return explains && explains->Sum ? explains->Sum->text : "<no prize sum>";
}

TEST(PickPrizeSum, TheSunsSumGrowsWithEachGoodSunAndStaysAfterTheBadOne) {
  BonusRig rig;
  platform::SceneObject& screen = rig.openBonus(SlotState::BONUS1);
  const std::uint32_t m = rig.slot().getBonusMultiplier(), b = rig.slot().getBet();
  // The multiplier and bet come from the engine once the round is open, so the expected texts
  // follow whatever the rig's spin produced.
  const auto times = fmt::format("× BONUS {} × BET {}", m, b);
  EXPECT_EQ(sumOn(screen), "");
  rig.random().force({2, 1, 0, 7});  // 50, 20, 10, then the bad sun
  // One expected text per pick, read as after[n - 1]. A single value has no brackets, and the bad
  // sun adds no term, so the fourth text equals the third.
  const std::string after[] = {fmt::format("50 {} = {}", times, 50 * m * b),
                               fmt::format("(50 + 20) {} = {}", times, 70 * m * b),
                               fmt::format("(50 + 20 + 10) {} = {}", times, 80 * m * b),
                               fmt::format("(50 + 20 + 10) {} = {}", times, 80 * m * b)};
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(rig.press(bonus_test::sunPath(n)));
    EXPECT_EQ(sumOn(screen), after[n - 1]) << "after sun " << n;
  }
  // The prize label must agree with the right-hand side of the sum: 80 times multiplier times bet.
  EXPECT_EQ(screen.get<bonus::Bonus1Script>()->BonusText->text, std::to_string(80 * m * b));
}

TEST(PickPrizeSum, TheFrogsSumComesWithItsRevealFromEitherStage) {
  struct Case {
    bool secondStage;
    std::uint32_t base;
  };
  // The final pick is the same in both cases, frog 3 with class 2, yet its base value is 100 in
  // the first stage and 250 in the second.
  for (const Case c : {Case{false, 100}, Case{true, 250}}) {
    SCOPED_TRACE(c.secondStage ? "second stage" : "first stage");
    BonusRig rig;
    platform::SceneObject& screen = rig.openBonus(SlotState::BONUS2);
    const std::uint32_t m = rig.slot().getBonusMultiplier(), b = rig.slot().getBet();
    if (c.secondStage) {
      rig.random().force({0, 1, 2, 3, 4});  // frog 5 holds class 4: on to the second stage
      ASSERT_TRUE(rig.press(bonus_test::frogPath(5)));
      // The state is asserted after this wait, because the draws forced further down are meant for
      // the second stage. The same screen object serves both stages, so the reference stays in
      // use.
      rig.backend().advance(4.2);
      ASSERT_EQ(rig.slot().getState(), SlotState::BONUS3);
      EXPECT_EQ(sumOn(screen), "") << "the first stage paid nothing to explain";
    }
    rig.random().force({0, 1, 2, 3, 4});  // frog 3 holds class 2
    ASSERT_TRUE(rig.press(bonus_test::frogPath(3)));
    EXPECT_EQ(sumOn(screen), "") << "not before the frog shows its value";
    // The sum was still empty right after the press; these 2.05 seconds carry the round past the
    // reveal.
    rig.backend().advance(2.05);
    EXPECT_EQ(sumOn(screen), fmt::format("{} × BONUS {} × BET {} = {}", c.base, m, b, c.base * m * b));
  }
}

}  // namespace
