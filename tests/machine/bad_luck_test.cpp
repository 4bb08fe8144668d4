// The bad-luck display: lamps from the engine's count, the cat sounds, the black cat's
// leap, and the prizes and lamps of the bet in play.

#include <gmock/gmock.h>

#include "machine_rig.h"

namespace machine_test {
namespace {

// Runs real spins on a MachineRig and reads the bad-luck display back from the scene and the
// recorded audio. Each test writes the saved settings it needs before start(), since the counts it
// expects come from there, then spins or presses and compares. The lamp helper returns one flag
// per lamp, full alpha meaning lit, and on the way checks that each number agrees with its lamp;
// the sound helper keeps the cat clips in playing order.
std::vector<bool> litLamps(MachineRig& rig) {
  std::vector<bool> lit;
  for (const auto& lamp : rig.g().BlackCat) lit.push_back(lamp->color.a == 1.0f);
  for (std::size_t i = 0; i < rig.g().NumbersBlackCat.size(); ++i) {
    const float number = rig.g().NumbersBlackCat[i]->color.a;
    EXPECT_EQ(number, lit[i] ? 1.0f : 0.0f) << "number " << i << " follows its lamp";
    // An unlit lamp stays half visible at 0.5, while the number belonging to it vanishes at 0.
    EXPECT_EQ(rig.g().BlackCat[i]->color.a, lit[i] ? 1.0f : 0.5f);
  }
  return lit;
}

// Filters on the "cat" prefix, so clicks and other clips on the same source don't disturb an exact
// comparison.
std::vector<std::string> catSounds(MachineRig& rig) {
  std::vector<std::string> cats;
  for (const std::string& clip : rig.backend.recordedAudio().played(rig.controller().aud->id()))
    if (clip.rfind("cat", 0) == 0) cats.push_back(clip);
  return cats;
}

TEST(BadLuck, LampsShowTheCountAndTheSpinAt25LinesMews) {
  struct Case {
    std::int32_t count;
    std::uint32_t lines;
    std::vector<std::string> sounds;
  };
  // The mew needs both a running count and all 25 lines: count 0 is silent at 25 lines, and count
  // 3 is silent at 20.
  const Case cases[] = {{0, 25, {}}, {3, 25, {"catAdd"}}, {3, 20, {}}};
  for (const Case& c : cases) {
    MachineRig rig;
    rig.settings.setInt("PFLAGS", 1);
    rig.settings.setInt("BADLUCK0", c.count);
    rig.start();
    rig.setLines(c.lines);
    std::vector<bool> expected(7, false);
    for (int i = 0; i < c.count; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(litLamps(rig), expected) << "count " << c.count;
    rig.spin(kLosing);
    ASSERT_TRUE(rig.finishPresentation());
    EXPECT_EQ(litLamps(rig), expected) << "the count stays: the feature is off";
    EXPECT_EQ(catSounds(rig), c.sounds) << "count " << c.count << " at " << c.lines << " lines";
    EXPECT_FALSE(rig.object(gp::kBlackCatWin).activeSelf());
  }
}

TEST(BadLuck, APaidStreakLightsItsLampsMewsAndTheBlackCatLeapsOnce) {
  MachineRig rig({.useBadLuck = true});
  rig.settings.setInt("PFLAGS", 1);
  rig.settings.setInt("BADLUCK0", 4);
  rig.start();
  const std::uint32_t credit = rig.slot().getCredit();
  rig.spin(kLosing);
  // Waits only until the cat shows, so the lamps and sounds below are read in mid presentation.
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.object(gp::kBlackCatWin).activeSelf(); }, 2));
  EXPECT_EQ(rig.slot().getBadLuckId(), 5);
  EXPECT_EQ(litLamps(rig), (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_EQ(catSounds(rig), std::vector<std::string>{"catBonus"});
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_EQ(rig.text(gp::kPaid), "50");
  // The spin costs 25 lines x bet 1 = 25, and the streak of 5 pays 50.
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(credit - 25 + 50));
  EXPECT_TRUE(rig.backend.runUntil([&] { return !rig.object(gp::kBlackCatWin).activeSelf(); }, 3))
      << "the cat hides itself once its leap is done";
}

TEST(BadLuck, ABetChangeShowsThatBetsPrizesAndLamps) {
  MachineRig rig;
  rig.settings.setInt("PFLAGS", 1);
  rig.settings.setInt("BADLUCK0", 4);
  rig.settings.setInt("BADLUCK1", 2);
  rig.start();
  EXPECT_EQ(rig.text(gp::kBadLuckPrizes[0]), "50");
  EXPECT_EQ(litLamps(rig), (std::vector<bool>{true, true, true, true, false, false, false}));
  // From bet 1 to bet 2: the first prize doubles from 50 to 100, and the lamps now follow
  // BADLUCK1, which is 2.
  ASSERT_TRUE(rig.backend.press(gp::kBetButton));
  EXPECT_EQ(rig.text(gp::kBadLuckPrizes[0]), "100");
  EXPECT_EQ(rig.text(gp::kBadLuckPrizes[1]), "400");
  EXPECT_EQ(rig.text(gp::kBadLuckPrizes[2]), "2000");
  EXPECT_EQ(litLamps(rig), (std::vector<bool>{true, true, false, false, false, false, false}));
  ASSERT_TRUE(rig.backend.press(gp::kMaxBet));
  EXPECT_EQ(rig.text(gp::kBadLuckPrizes[2]), "10000");
  // No count was saved for bet 10, so every lamp is dark.
  EXPECT_EQ(litLamps(rig), std::vector<bool>(7, false));
}

// The tiers' captions are the maths' streaks, a variant's as well as the game's own.
TEST(BadLuck, EachPrizeIsCaptionedWithTheStreakItPaysFor) {
  engine::MathTables variant = engine::builtInTables();
  variant.badLuck.count = {4, 6, 9};
  const engine::SlotMath variantMath(variant);
  for (const engine::SlotMath* math : {&engine::SlotMath::builtIn(), &variantMath}) {
    engine::SlotConfig config;
    // The config holds a pointer, so variantMath is declared outside the loop and outlives each
    // rig.
    config.math = math;
    MachineRig rig(config);
    rig.start();
    for (std::size_t t = 0; t < 3; ++t)
      EXPECT_EQ(rig.text(gp::kBadLuckStreaks[t]), std::to_string(math->tables().badLuck.count[t])) << "tier " << t;
  }
}

}  // namespace
}  // namespace machine_test
