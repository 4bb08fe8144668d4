// The machine remembers and answers: lines and bet kept across a relaunch, Space that
// always spins whatever has the focus, and the same game at every spin speed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headless_game.h"
#include "keyed_player.h"
#include "machine_rig.h"
#include "shell/player_choices.h"
#include "test_assets.h"

namespace machine_test {
namespace {

// Hands the settings one game has stored to the next as its saved game. Nothing else of the first
// game is passed on, so whatever the second one remembers must have come through the settings.
game::HeadlessGameOptions relaunchOf(game::HeadlessGame& game) {
  game::HeadlessGameOptions options;
  options.savedGame = game.backend().settings();
  return options;
}

TEST(MachineRemembers, LinesAndBetAreKeptAcrossARelaunch) {
  game::HeadlessGame first(test_support::testAssets());
  ASSERT_TRUE(first.start());
  first.runtime().loadScreen(names::kGameplay);
  ASSERT_TRUE(first.runUntilScreen(names::kGameplay));
  EXPECT_EQ(first.slot().getLines(), 25u) << "a new game opens at 25 lines and bet 1";
  EXPECT_EQ(first.slot().getBet(), 1u);
  for (int press = 0; press < 3; ++press) ASSERT_TRUE(first.backend().press(gp::kLineButton));  // wraps to 3
  // Four presses take the bet from 1 to 5. Both 3 lines and bet 5 differ from the opening 25 and
  // 1, so a second game that ignored its saved settings would fail below.
  for (int press = 0; press < 4; ++press) ASSERT_TRUE(first.backend().press(gp::kBetButton));
  ASSERT_EQ(first.slot().getLines(), 3u);
  ASSERT_EQ(first.slot().getBet(), 5u);

  game::HeadlessGame second(test_support::testAssets(), relaunchOf(first));
  ASSERT_TRUE(second.start());
  second.runtime().loadScreen(names::kGameplay);
  ASSERT_TRUE(second.runUntilScreen(names::kGameplay));
  second.backend().advance(0.3);
  EXPECT_EQ(second.slot().getLines(), 3u);
  EXPECT_EQ(second.slot().getBet(), 5u);
  // The label is checked apart from the engine: a slot restored to 3 lines under a label still
  // showing another number fails only here.
  const auto* lines = second.runtime().findComponent<platform::Label>(gp::kLinesText);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->text, "3");
}

TEST(MachineRemembers, AKeptValueOutOfRangeOpensAtTheDefaultWithALogLine) {
  MachineRig rig;
  // Both values have to be stored before start(), which opens the machine that reads them.
  rig.settings.setInt(shell::kLinesChoice.key, 40);
  rig.settings.setInt(shell::kBetChoice.key, 0);
  rig.start();
  EXPECT_EQ(rig.slot().getLines(), 25u);
  EXPECT_EQ(rig.slot().getBet(), 1u);
  int logged = 0;
  // rfind with position 0 matches only at the start of the line, and each match adds 1. The total
  // must be exactly 2, one line for each refused value.
  for (const std::string& line : rig.logLines()) logged += line.rfind("Setting x.machine.", 0) == 0;
  EXPECT_EQ(logged, 2);
}

TEST(MachineRemembers, SpaceSpinsWhateverHasTheFocusAndEnterPressesTheFocusedControl) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  platform::Button* maxBet = rig.object(gp::kMaxBet).get<platform::Button>();
  rig.runtime().focus().set(maxBet);
  // The key starts this spin instead of rig.spin, so the losing grid has to be queued before the
  // press.
  rig.queueGrid(kLosing);
  rig.backend.pressKey(platform::Key::Space);
  EXPECT_EQ(rig.slot().hands, 1u) << "Space spun";
  EXPECT_EQ(rig.slot().getBet(), 1u) << "and did not press the focused maximum bet";
  rig.backend.pressKey(platform::Key::Space);
  EXPECT_EQ(rig.g().fastForward, machine::gManager::kFastStop) << "a second Space stops the reels";
  ASSERT_TRUE(rig.finishPresentation());
  rig.backend.pressKey(platform::Key::Enter);
  // Still one hand: neither the second Space nor Enter started another spin.
  EXPECT_EQ(rig.slot().hands, 1u);
  EXPECT_EQ(rig.slot().getBet(), 10u) << "Enter pressed the focused control";
}

// Over the machine, a round has Space for its own controls and its hand-back, as Enter.
TEST(MachineRemembers, SpaceInARoundOverTheMachinePicksAndHandsBackAsEnterDoes) {
  std::vector<std::int32_t> credits;
  for (const platform::Key pick : {platform::Key::Enter, platform::Key::Space}) {
    game::HeadlessGameOptions options;
    options.seed = 7;  // brings rounds of every kind within 60 spins
    game::HeadlessGame game(test_support::testAssets(), options);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(test_support::playSpinsByKey(game, 60, pick));
    // Guards against an empty comparison: if no round came up, both runs would agree without
    // either key having been tried in one.
    EXPECT_GT(game.slot().countBonus1 + game.slot().countBonus2 + game.slot().countBonus4 + game.slot().countBonus5 +
                  game.slot().countBonus6,
              0);
    credits.push_back(game.backend().settings().getInt("PCREDIT", -1));
  }
  // Index 0 is the run played with Enter, index 1 the one with Space.
  EXPECT_EQ(credits[1], credits[0]);
}

TEST(MachineRemembers, TheSameSeedGivesTheSameGameAtEverySpeed) {
  struct Result {
    std::int32_t savedCredit;
    std::vector<std::string> creditLines;
  };
  std::vector<Result> results;
  for (const shell::SpinSpeed speed : {shell::SpinSpeed::kNormal, shell::SpinSpeed::kQuick, shell::SpinSpeed::kTurbo}) {
    game::HeadlessGameOptions options;
    options.seed = 11;
    // The settings must exist before the speed can be written into them, and the speed must be in
    // place before the game starts.
    options.savedGame.emplace();
    options.savedGame->setInt(shell::kSpinSpeedChoice.key, static_cast<std::int32_t>(speed));
    game::HeadlessGame game(test_support::testAssets(), options);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(test_support::playSpinsByKey(game, 100));
    ASSERT_EQ(game.slot().hands, 100u);
    Result result{game.backend().settings().getInt("PCREDIT", -1), {}};
    // Only the credit lines are kept, in order, so the rest of the log is free to differ between
    // speeds.
    for (const std::string& line : game.backend().log().lines())
      if (line.rfind("Credit ", 0) == 0) result.creditLines.push_back(line);
    results.push_back(std::move(result));
  }
  // The run at normal speed, index 0, is the reference for quick (1) and turbo (2). A failed
  // ASSERT in the loop above leaves the test, so all three results exist here.
  for (std::size_t i = 1; i < results.size(); ++i) {
    EXPECT_EQ(results[i].savedCredit, results[0].savedCredit) << "speed " << i;
    EXPECT_EQ(results[i].creditLines, results[0].creditLines) << "speed " << i;
  }
  // Without this, three empty lists would compare as equal.
  EXPECT_GE(results[0].creditLines.size(), 100u) << "every spin logged";
}

}  // namespace
}  // namespace machine_test
