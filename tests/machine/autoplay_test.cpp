// Autoplay on the machine screen, in virtual time: its panel and the confirming press, the
// spins left on the spin control, each stop rule at its boundary, a press or key ending a run
// after the spin under way, bonus rounds, leaving the screen, the window in the background
// and an advert.

#include <gmock/gmock.h>

#include <functional>

#include "machine/autoplay.h"
#include "machine/autoplay_panel.h"
#include "machine/reality_check.h"
#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

namespace ap = names::autoplay;
using machine::AutoplayPlan;
using machine::AutoplayStop;

// Looks the component up afresh on each call, so it stays valid after the screen has been left and
// entered again. The result is dereferenced unchecked: call it while the machine screen is loaded.
machine::Autoplay& autoplay(MachineRig& rig) {
  return *rig.runtime().findComponent<machine::Autoplay>(names::kManager);
}

// Runs until the run has ended; false if it never did.
bool finishRun(MachineRig& rig, double maxSeconds = 120) {
  // The limit is in virtual seconds. With no run in progress it returns true at once, so callers
  // first assert that begin() succeeded.
  return rig.backend.runUntil([&] { return !autoplay(rig).running(); }, maxSeconds);
}

// Losing grids for the next `spins` spins, drawn before anything else.
void queueLosses(MachineRig& rig, int spins) {
  // Queue at least as many grids as the run may play. A spin beyond them is not bound to lose, and
  // a win or a bonus round would upset the counts of hands and credit.
  for (int spin = 0; spin < spins; ++spin) rig.queueGrid(kLosing);
}

// Takes the reason's name from the machine's own function, so the log checks follow a rewording.
// The tests that spell out the on-screen notice are what pin the words themselves.
std::string stoppedLine(AutoplayStop reason) {
  return "Autoplay stopped: " + std::string(machine::autoplayStopName(reason));
}

// Reads the button's own flag. The path must name an existing object with a Button on it, since
// the pointer is not checked.
bool isInteractable(MachineRig& rig, std::string_view path) {
  return rig.object(path).get<platform::Button>()->interactable;
}

TEST(Autoplay, ThePanelStartsARunOnlyAfterAConfirmingPress) {
  MachineRig rig;
  rig.start();
  ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
  auto* panel = rig.runtime().findComponent<machine::AutoplayPanel>(ap::kPanel);
  ASSERT_NE(panel, nullptr);
  // Opening the panel moves the focus to its spins choice.
  EXPECT_EQ(rig.runtime().focus().current(), rig.object(ap::kSpins).get<platform::Button>());

  // Every choice steps through its values and comes round again.
  const std::vector<std::string> spins = {"25", "50", "100", "250", "10"};
  // The list ends with the starting value: the panel opens on 10 and five presses go 25, 50, 100,
  // 250 and back to 10. The lists below end on their starting value in the same way.
  for (const std::string& shown : spins) {
    ASSERT_TRUE(rig.backend.press(ap::kSpins));
    EXPECT_EQ(rig.text(std::string(ap::kSpins) + "/Caption"), shown);
  }
  // The figure in brackets is the multiple times the stake, here 25: 10 × 25 = 250, 50 × 25 =
  // 1250.
  const std::vector<std::string> losses = {"10\u00d7 (250)", "50\u00d7 (1250)", "100\u00d7 (2500)", "NONE"};
  for (const std::string& shown : losses) {
    ASSERT_TRUE(rig.backend.press(ap::kLossLimit));
    EXPECT_EQ(rig.text(std::string(ap::kLossLimit) + "/Caption"), shown);
  }
  // The win choices start at 20 stakes instead of 10, so 20 × 25 = 500 comes first.
  const std::vector<std::string> wins = {"20\u00d7 (500)", "50\u00d7 (1250)", "100\u00d7 (2500)", "NONE"};
  for (const std::string& shown : wins) {
    ASSERT_TRUE(rig.backend.press(ap::kWinLimit));
    EXPECT_EQ(rig.text(std::string(ap::kWinLimit) + "/Caption"), shown);
  }
  EXPECT_EQ(rig.text(std::string(ap::kFeatureStop) + "/Caption"), "ON") << "on by default";

  ASSERT_TRUE(rig.backend.press(ap::kSpins));  // 25 spins
  ASSERT_TRUE(rig.backend.press(ap::kStart));
  EXPECT_TRUE(panel->confirming());
  EXPECT_FALSE(autoplay(rig).running()) << "the first press only asks";
  // The hint names the number of spins that the second press would commit to.
  EXPECT_THAT(rig.text(ap::kHint), ::testing::HasSubstr("25"));
  // A changed choice asks again.
  ASSERT_TRUE(rig.backend.press(ap::kFeatureStop));
  // Pressing the feature stop turned it off and also dropped the confirmation, so Start needs two
  // presses again below.
  EXPECT_FALSE(panel->confirming());
  ASSERT_TRUE(rig.backend.press(ap::kStart));
  ASSERT_TRUE(rig.backend.press(ap::kStart));
  // One frame passes before the panel is looked for, so that its closing has taken effect.
  rig.backend.step();
  EXPECT_EQ(rig.runtime().find(ap::kPanel), nullptr);
  ASSERT_TRUE(autoplay(rig).running());
  // The plan carries what the panel showed at the confirming press: 25 spins from the single press
  // after the full round, and the feature stop switched off.
  EXPECT_EQ(autoplay(rig).rules()->plan().spins, 25);
  EXPECT_FALSE(autoplay(rig).rules()->plan().stopOnFeature);
  // These tests read fastForward as the state of play: 1 while a spin is presented, 0 at rest.
  EXPECT_EQ(rig.g().fastForward, 1) << "the first spin is under way";
}

TEST(Autoplay, ThePanelOpensOnTheLastChoicesAndReadsABadOneAsItsDefault) {
  MachineRig rig;
  // Stored before the panel is ever opened, and 7 is none of the values the win choice steps
  // through.
  rig.settings.setInt("x.autoplay.winlimit", 7);
  rig.start();
  ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
  EXPECT_EQ(rig.text(std::string(ap::kWinLimit) + "/Caption"), "NONE");
  // The bad value is reported once and replaced by 0, which the panel shows as NONE.
  EXPECT_EQ(rig.logCount("Setting x.autoplay.winlimit holds 7, not one of its choices; using 0"), 1);
  // Two presses take the spins from 10 through 25 to 50, one takes the loss limit from NONE to 10
  // stakes, and one turns the feature stop off.
  for (const auto path : {ap::kSpins, ap::kSpins, ap::kLossLimit, ap::kFeatureStop})
    ASSERT_TRUE(rig.backend.press(path));
  // Start is never pressed here: closing the panel is enough to keep the choices.
  ASSERT_TRUE(rig.backend.press(ap::kClose));
  rig.backend.step();
  EXPECT_EQ(rig.settings.getInt("x.autoplay.spins", 0), 50);

  // Another visit to the machine, as after a launch: the saved game holds the choices.
  rig.runtime().loadScreen(names::kMainMenu);
  rig.backend.step();
  rig.enterMachine();
  ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
  EXPECT_EQ(rig.text(std::string(ap::kSpins) + "/Caption"), "50");
  EXPECT_EQ(rig.text(std::string(ap::kLossLimit) + "/Caption"), "10\u00d7 (250)");
  EXPECT_EQ(rig.text(std::string(ap::kFeatureStop) + "/Caption"), "OFF");
}

TEST(Autoplay, ThePanelIsClosedByEscAndNeverOpensOverAPresentation) {
  MachineRig rig;
  rig.start();
  ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
  ASSERT_NE(rig.runtime().find(ap::kPanel), nullptr);
  // Back is the key that the tests call Esc.
  rig.backend.pressKey(platform::Key::Back);
  rig.backend.step();
  EXPECT_EQ(rig.runtime().find(ap::kPanel), nullptr);
  EXPECT_EQ(rig.runtime().currentScreen(), names::kGameplay) << "Esc closed the panel, not the screen";

  rig.spin(kLosing);
  EXPECT_FALSE(isInteractable(rig, gp::kAutoplay));
  // Calls the handler directly, because the disabled button would not pass a press on. This shows
  // that the handler itself refuses during a presentation, whatever the button's state.
  autoplay(rig).OnAutoplayClick();  // as a press that got through would
  rig.backend.step();
  EXPECT_EQ(rig.runtime().find(ap::kPanel), nullptr);
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_TRUE(isInteractable(rig, gp::kAutoplay));
}

TEST(Autoplay, EscLeavesTheMachineAgainAfterThePanelIsClosed) {
  // Both ways of closing have to give the Back key back to the screen, so each runs through the
  // same steps on a rig of its own.
  const std::pair<const char*, std::function<void(MachineRig&)>> closes[] = {
      {"Esc", [](MachineRig& rig) { rig.backend.pressKey(platform::Key::Back); }},
      {"Close", [](MachineRig& rig) { ASSERT_TRUE(rig.backend.press(ap::kClose)); }},
  };
  for (const auto& [name, close] : closes) {
    SCOPED_TRACE(name);
    MachineRig rig;
    rig.start();
    ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
    close(rig);
    rig.backend.step();
    ASSERT_EQ(rig.runtime().find(ap::kPanel), nullptr);
    // A whole spin runs between the closing and the next opening, so the Back key is tested after
    // the controls have been disabled and enabled again.
    rig.spin(kLosing);
    ASSERT_TRUE(rig.finishPresentation());
    // Twice over: the panel again, and then the screen.
    ASSERT_TRUE(rig.backend.press(gp::kAutoplay));
    // The first Back belongs to the panel. The second, below, has to reach the screen.
    rig.backend.pressKey(platform::Key::Back);
    rig.backend.step();
    ASSERT_EQ(rig.runtime().find(ap::kPanel), nullptr);
    rig.backend.pressKey(platform::Key::Back);
    // Leaving may take some frames, so the main menu is awaited for up to 5 s of virtual time.
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.runtime().currentScreen() == names::kMainMenu; }, 5))
        << "Esc left the machine";
  }
}

TEST(Autoplay, PlaysItsSpinsWithTheCountLeftOnTheSpinControl) {
  MachineRig rig;
  rig.start();
  // 5 lines at bet 2 make a stake of 10, so ten losing spins cost 100 credits, as checked below.
  // It also proves that the run plays the player's stake and leaves it as it was.
  rig.setLines(5);
  rig.setBet(2);
  queueLosses(rig, 10);
  const std::uint32_t hands = rig.slot().hands;
  const std::uint32_t credit = rig.slot().getCredit();
  // Remembered before the run so that the same picture can be expected back at its end.
  const platform::SpriteRef face = rig.object(gp::kSpin).get<platform::Image>()->sprite;
  ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
  EXPECT_NE(rig.object(gp::kSpin).get<platform::Image>()->sprite, face) << "the count stands in for the pictogram";
  std::vector<std::string> counts;
  // The condition doubles as an observer: it is evaluated again and again while the run plays, and
  // notes what the controls show each time.
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        const std::string count = rig.text(gp::kAutoplayCount);
        // Skips an empty caption and a repeat of the last one, so a count that stands for many
        // frames is noted once.
        if (!count.empty() && (counts.empty() || counts.back() != count)) counts.push_back(count);
        // The machine's controls that change the stake rest for the whole run.
        EXPECT_TRUE(!autoplay(rig).running() ||
                    (!isInteractable(rig, gp::kLineButton) && !isInteractable(rig, gp::kBetButton) &&
                     !isInteractable(rig, gp::kMaxBet)));
        return !autoplay(rig).running();
      },
      60));
  // The last count shown is 1: 0 never appears, because the count is taken off the control when
  // the run ends.
  EXPECT_THAT(counts, ::testing::ElementsAre("10", "9", "8", "7", "6", "5", "4", "3", "2", "1"));
  EXPECT_EQ(rig.slot().hands - hands, 10u);
  EXPECT_EQ(rig.slot().getCredit(), credit - 10 * 10);
  EXPECT_EQ(rig.slot().getLines(), 5u);
  EXPECT_EQ(rig.slot().getBet(), 2u);
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kSpinsDone)), 1);
  EXPECT_EQ(rig.text(gp::kAutoplayNotice), "Autoplay stopped: all spins played");
  EXPECT_FALSE(rig.object(gp::kAutoplayCount).activeSelf());
  EXPECT_EQ(rig.object(gp::kSpin).get<platform::Image>()->sprite, face);
  for (const auto path : {gp::kLineButton, gp::kBetButton, gp::kMaxBet, gp::kAutoplay})
    EXPECT_TRUE(isInteractable(rig, path)) << path;
  // During a run the Back key stops the run, so it must be handed back to the Back button
  // afterwards.
  EXPECT_EQ(rig.runtime().focus().backControl(), rig.object(gp::kBack).get<platform::Button>());
  // The next spin of the player's own clears the notice.
  rig.spin(kLosing);
  // The notice's parent object is what gets hidden, not just the text.
  EXPECT_FALSE(rig.object(names::parentPath(gp::kAutoplayNotice)).activeSelf());
}

TEST(Autoplay, TheLossLimitStopsOnlyOnceTheLossIsMoreThanTheLimit) {
  // 10 stakes of 25: ten losses are exactly the limit, the eleventh goes past it.
  MachineRig rig;
  rig.start();
  // One more than the eleven spins expected, so that a run going on too long would still lose and
  // be caught by the count of hands.
  queueLosses(rig, 12);
  const std::uint32_t hands = rig.slot().hands;
  const std::uint32_t credit = rig.slot().getCredit();
  ASSERT_TRUE(autoplay(rig).begin({.spins = 25, .lossLimit = 10}));
  // Hands go up when a spin is drawn, before its presentation. Waiting for fastForward to reach 0
  // as well makes sure that the tenth loss has been fully played out.
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.slot().hands - hands == 10 && rig.g().fastForward == 0; }, 60));
  // A moment at rest in which a run that stopped at the limit itself would have ended.
  rig.backend.advance(0.1);
  EXPECT_TRUE(autoplay(rig).running()) << "a loss of exactly the limit plays on";
  ASSERT_TRUE(finishRun(rig));
  EXPECT_EQ(rig.slot().hands - hands, 11u);
  // The limit is 10 × 25 = 250. Ten losses make 250, which is not more than that; the eleventh
  // makes 275 and ends the run.
  EXPECT_EQ(rig.slot().getCredit(), credit - 11 * 25);
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kLossLimit)), 1);
  EXPECT_EQ(rig.text(gp::kAutoplayNotice), "Autoplay stopped: loss limit");
}

TEST(Autoplay, TheWinStopTakesAWinOfAtLeastItsSize) {
  // The middle row of threes pays 150 on one line at bet 1: 50 stakes at 3 lines, under 50 at 4.
  const Rows kWin = {"01234", "33333", "56789"};
  // At 3 lines the threshold is 50 × 3 = 150, which the win just meets. At 4 lines it is 50 × 4 =
  // 200, which 150 does not reach.
  for (const std::uint32_t lines : {3u, 4u}) {
    MachineRig rig;
    rig.start();
    rig.setLines(lines);
    // The win comes on the second spin, so a stop leaves 2 hands played and no stop leaves all 4.
    rig.queueGrid(kLosing);
    rig.queueGrid(kWin);
    queueLosses(rig, 3);
    const std::uint32_t hands = rig.slot().hands;
    ASSERT_TRUE(autoplay(rig).begin({.spins = 4, .winLimit = 50}));
    ASSERT_TRUE(finishRun(rig));
    // The prize is that of the last spin: the win itself if the run stopped on it, or 0 when two
    // more losing spins followed.
    ASSERT_EQ(rig.slot().getSlotPrize(), lines == 3 ? 150u : 0u) << "the grid paid as planned";
    EXPECT_EQ(rig.slot().hands - hands, lines == 3 ? 2u : 4u) << lines << " lines";
    EXPECT_EQ(rig.logCount(stoppedLine(lines == 3 ? AutoplayStop::kWinLimit : AutoplayStop::kSpinsDone)), 1);
  }
}

TEST(Autoplay, APressOrKeyEndsTheRunAfterTheSpinUnderWay) {
  struct Case {
    const char* what;
    std::function<void(MachineRig&)> press;
  };
  // Five ways to interrupt, all expected to log the same reason, kPlayer.
  const Case cases[] = {
      {"the spin control", [](MachineRig& rig) { ASSERT_TRUE(rig.backend.press(gp::kSpin)); }},
      {"the autoplay control", [](MachineRig& rig) { ASSERT_TRUE(rig.backend.press(gp::kAutoplay)); }},
      {"Space", [](MachineRig& rig) { rig.backend.pressKey(platform::Key::Space); }},
      {"Enter", [](MachineRig& rig) { rig.backend.pressKey(platform::Key::Enter); }},
      {"Esc", [](MachineRig& rig) { rig.backend.pressKey(platform::Key::Back); }},
  };
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    queueLosses(rig, 5);
    const std::uint32_t hands = rig.slot().hands;
    ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
    // Hands reach 2 as the second spin is drawn; half a second later its presentation is still
    // going on.
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.slot().hands - hands == 2; }, 30));
    rig.backend.advance(0.5);
    c.press(rig);
    EXPECT_TRUE(autoplay(rig).running()) << c.what << ": the spin under way plays out";
    EXPECT_EQ(rig.g().fastForward, 1) << c.what << ": and is not cut short";
    ASSERT_TRUE(finishRun(rig, 10)) << c.what;
    // Time enough for another spin to begin if the run had not really ended.
    rig.backend.advance(2);
    EXPECT_EQ(rig.slot().hands - hands, 2u) << c.what;
    EXPECT_EQ(rig.g().fastForward, 0) << c.what;
    // Matters most for Esc, which at rest would leave the machine: during a run it is spent on
    // stopping the run.
    EXPECT_EQ(rig.runtime().currentScreen(), names::kGameplay) << c.what;
    EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kPlayer)), 1) << c.what;
  }
}

TEST(Autoplay, AStopFromAnotherFeatureEndsTheRunAfterTheSpinOrAtOnceBetweenSpins) {
  MachineRig rig;
  rig.start();
  queueLosses(rig, 5);
  const std::uint32_t hands = rig.slot().hands;
  ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
  rig.backend.advance(0.5);
  // Asked for during the first spin, so the run goes on until that spin has been presented.
  autoplay(rig).stop(AutoplayStop::kRealityCheck);
  autoplay(rig).stop(AutoplayStop::kSettings);  // the first reason is the one given
  EXPECT_TRUE(autoplay(rig).running());
  ASSERT_TRUE(finishRun(rig, 5));
  EXPECT_EQ(rig.slot().hands - hands, 1u);
  EXPECT_EQ(rig.text(gp::kAutoplayNotice), "Autoplay stopped: reality check");

  ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
  // begin() has already put the first spin under way, so the first moment with fastForward at 0 is
  // the pause after it.
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.g().fastForward == 0; }, 5));
  autoplay(rig).stop(AutoplayStop::kSettings);  // in the pause between two spins
  // With no spin to wait for, the run is over as soon as stop() returns, without a frame passing.
  EXPECT_FALSE(autoplay(rig).running());
  rig.backend.advance(1);
  // Counted from the start of the test: one spin from each of the two runs.
  EXPECT_EQ(rig.slot().hands - hands, 2u);
}

TEST(Autoplay, ABonusRoundOrJackpotEndsTheRunBeforeItsScreen) {
  struct Case {
    engine::SlotState state;
    bool jackpot;
    AutoplayStop reason;
  };
  const Case cases[] = {{engine::SlotState::BONUS4, false, AutoplayStop::kBonusRound},
                        {engine::SlotState::BET, true, AutoplayStop::kJackpot}};
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    // Each round gets the test screen, so whichever one a spin enters can be handed back by the
    // loop below.
    for (auto* round : {&rig.manager().Bonus1, &rig.manager().Bonus2, &rig.manager().Bonus4, &rig.manager().Bonus5,
                        &rig.manager().Bonus6, &rig.manager().JackpotBonus})
      *round = testBonusTemplate("TestRound");
    rig.setBet(2);  // a jackpot can be won from bet 2 at 25 lines
    ASSERT_TRUE(rig.slot().isJackpotOn());
    const std::uint32_t hands = rig.slot().hands;
    ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.slot().hands - hands == 2; }, 30));
    // Set once the second spin has been drawn, so it takes effect on the third.
    rig.slot().setDebugState(c.state, c.jackpot);
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.slot().hands - hands == 3; }, 30));
    // Unlike the other stops, this one does not wait for the presentation: the run is over before
    // the round's screen exists.
    EXPECT_FALSE(autoplay(rig).running()) << "ended as the spin was drawn";
    EXPECT_EQ(rig.manager().currentBonus, nullptr);
    // A jackpot spin may enter a round as well: the round is named.
    const AutoplayStop reason = rig.slot().getState() != engine::SlotState::BET ? AutoplayStop::kBonusRound : c.reason;
    // The player plays what comes (a top jackpot has no screen and goes onto the credit at once).
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          // There may be no screen yet, or none at all, so both the handle and the component are
          // checked. Handing back stands in for the player finishing the round.
          const platform::ObjectHandle& screen = rig.manager().currentBonus;
          if (auto* bonus = screen ? screen->get<TestBonus>() : nullptr) bonus->handBack();
          return rig.g().fastForward == 0;
        },
        20))
        << machine::autoplayStopName(c.reason);
    rig.backend.advance(2);
    EXPECT_EQ(rig.slot().hands - hands, 3u);
    EXPECT_EQ(rig.logCount(stoppedLine(reason)), 1);
  }
}

TEST(Autoplay, WithTheBonusStopOffARunWaitsOnTheRoundForThePlayerAndGoesOn) {
  MachineRig rig;
  rig.start();
  rig.manager().Bonus4 = testBonusTemplate("TestJaguar");
  const std::uint32_t hands = rig.slot().hands;
  // Set before the run begins, so that the very first spin enters the round.
  rig.slot().setDebugState(engine::SlotState::BONUS4, false);
  ASSERT_TRUE(autoplay(rig).begin({.spins = 3, .stopOnFeature = false}));
  ASSERT_TRUE(rig.backend.runUntil([&] { return bool(rig.manager().currentBonus); }, 10));
  // Half a minute with nobody playing: the run must neither spin on nor finish the round by
  // itself.
  rig.backend.advance(30);
  EXPECT_TRUE(autoplay(rig).running());
  EXPECT_EQ(rig.slot().hands - hands, 1u) << "no spin while the round's screen is up";
  EXPECT_TRUE(rig.manager().currentBonus) << "the round's screen stays the player's";
  rig.manager().currentBonus->get<TestBonus>()->handBack();
  ASSERT_TRUE(finishRun(rig));
  // The round's spin counts as one of the three; the other two follow once the screen is handed
  // back.
  EXPECT_EQ(rig.slot().hands - hands, 3u);
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kSpinsDone)), 1);
}

TEST(Autoplay, LeavingTheScreenEndsTheRun) {
  MachineRig rig;
  rig.start();
  ASSERT_TRUE(autoplay(rig).begin({.spins = 50}));
  rig.backend.advance(3);
  // The on-screen Back button leaves at once even during a run, whereas the Back key would just
  // stop the run.
  ASSERT_TRUE(rig.backend.press(gp::kBack));
  rig.backend.step();
  ASSERT_EQ(rig.runtime().currentScreen(), names::kMainMenu);
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kLeftScreen)), 1);
  // Taken after leaving, so any spin made by a run that outlived the screen would show in the
  // comparison below.
  const std::uint32_t hands = rig.slot().hands;
  rig.enterMachine();
  rig.backend.advance(10);
  EXPECT_FALSE(autoplay(rig).running());
  EXPECT_EQ(rig.slot().hands, hands) << "no spin after the player came back";
}

TEST(Autoplay, TheWindowInTheBackgroundForMoreThanTenSecondsEndsTheRun) {
  // One time on either side of the ten-second limit.
  for (const double away : {9.0, 11.0}) {
    MachineRig rig;
    rig.start();
    ASSERT_TRUE(autoplay(rig).begin({.spins = 100, .stopOnFeature = false}));
    // No losses are queued here, so a spin may enter a round. It would then open the test screen
    // and, with stopOnFeature off, not end the run in place of the lost focus.
    rig.manager().Bonus1 = rig.manager().Bonus2 = rig.manager().Bonus4 = rig.manager().Bonus5 = rig.manager().Bonus6 =
        testBonusTemplate("Held");
    rig.backend.advance(1);
    rig.backend.setInputFocus(false);
    // Waits out the whole time away unless the run ends sooner, so false means that it was still
    // running when the window came back.
    const bool ended = rig.backend.runUntil([&] { return !autoplay(rig).running(); }, away);
    rig.backend.setInputFocus(true);
    if (away < 10) {
      EXPECT_FALSE(ended) << "back within 10 s";
      // A second in front, then another 9 s away: 18 s in all, yet neither absence passes ten, so
      // the run must survive.
      rig.backend.advance(1);
      rig.backend.setInputFocus(false);
      rig.backend.advance(away);
      rig.backend.setInputFocus(true);
      rig.backend.advance(1);
      EXPECT_TRUE(autoplay(rig).running()) << "each time away is counted afresh";
    } else {
      // The limit may pass in the middle of a spin that still has to play out, so two further
      // seconds are allowed after the return.
      EXPECT_TRUE(ended || finishRun(rig, 2)) << "away 11 s";
      EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kFocusLost)), 1);
    }
  }
}

TEST(Autoplay, AnAdvertPausesTheRunUntilItCloses) {
  MachineRig rig;
  rig.start();
  // More than the run's 50 spins, so no bonus round can end it early.
  queueLosses(rig, 60);
  const std::uint32_t hands = rig.slot().hands;
  ASSERT_TRUE(autoplay(rig).begin({.spins = 50}));
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.runtime().ads().overlayShowing(); }, 120));
  const std::uint32_t atAdvert = rig.slot().hands;
  // At the normal pace the cadence shows an interstitial at presentation 31 and next at 61, so a
  // run of 50 spins meets just one.
  EXPECT_EQ(atAdvert - hands, 31u) << "the presentation that showed the interstitial";
  rig.backend.advance(20);
  EXPECT_TRUE(autoplay(rig).running()) << "paused, not ended";
  EXPECT_EQ(rig.slot().hands, atAdvert) << "no spin under the advert";
  // While the advert is up the key belongs to it. The run still plays all 50 spins and the screen
  // stays, so neither of them took the key.
  rig.backend.pressKey(platform::Key::Back);  // closes the advert only
  ASSERT_FALSE(rig.runtime().ads().overlayShowing());
  ASSERT_TRUE(finishRun(rig));
  EXPECT_EQ(rig.slot().hands - hands, 50u);
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kSpinsDone)), 1);
  EXPECT_EQ(rig.runtime().currentScreen(), names::kGameplay);
}

TEST(Autoplay, ACreditBelowTheStakeEndsTheRun) {
  MachineRig rig;
  rig.start();
  // With a stake of 25 the credit goes 60, 35, 10. The third spin cannot be paid for, so the run
  // ends after two.
  rig.slot().debugCredit(60);
  queueLosses(rig, 3);
  const std::uint32_t hands = rig.slot().hands;
  ASSERT_TRUE(autoplay(rig).begin({.spins = 10}));
  ASSERT_TRUE(finishRun(rig));
  EXPECT_EQ(rig.slot().hands - hands, 2u);
  EXPECT_EQ(rig.slot().getCredit(), 10u);
  EXPECT_EQ(rig.text(gp::kAutoplayNotice), "Autoplay stopped: credit below the stake");
  rig.slot().debugCredit(10);
  // Accepts either answer to a credit below the stake: begin() may refuse, or the run may start
  // and end without a spin. What must not happen is a run with a spin under way.
  EXPECT_FALSE(autoplay(rig).begin({.spins = 10}) && autoplay(rig).running() && rig.g().fastForward != 0);
}

TEST(Autoplay, TheNoticeIsInThePlayersLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt", "Jogo automático parado: limite de perda"},
      {"es", "Juego automático detenido: límite de pérdida"},
  };
  for (const auto& [language, notice] : cases) {
    MachineRig rig;
    // Set before the rig starts, so the machine comes up in that language.
    rig.backend.setDeviceLanguage(language);
    rig.start();
    // The same course as in the loss limit test: the eleventh loss passes ten stakes and brings up
    // the notice.
    queueLosses(rig, 12);
    ASSERT_TRUE(autoplay(rig).begin({.spins = 25, .lossLimit = 10}));
    ASSERT_TRUE(finishRun(rig));
    EXPECT_EQ(rig.text(gp::kAutoplayNotice), notice);
  }
}

TEST(Autoplay, ARealityCheckEndsTheRunAndItsDialogFollowsAtRest) {
  MachineRig rig;
  rig.settings.setInt(shell::kRealityCheckChoice.key, 30);
  rig.start();
  queueLosses(rig, 40);
  const std::uint32_t hands = rig.slot().hands;
  ASSERT_TRUE(autoplay(rig).begin({.spins = 100}));
  // Two clocks move apart here: the rig's clock gains 3 × 10 = 30 minutes, the interval set above,
  // while the game plays about 7.5 s.
  for (int tenMinutes = 0; tenMinutes < 3; ++tenMinutes) {
    rig.clock.advance(std::chrono::minutes{10});
    rig.backend.advance(2.5);  // about one spin of play
  }
  ASSERT_TRUE(finishRun(rig, 20));
  EXPECT_EQ(rig.logCount(stoppedLine(AutoplayStop::kRealityCheck)), 1);
  // Far fewer than the 100 spins planned, so it was the check that cut the run short.
  EXPECT_LT(rig.slot().hands - hands, 10u);
  auto* check = rig.runtime().findComponent<machine::RealityCheck>(names::kManager);
  ASSERT_NE(check, nullptr);
  // The dialog is awaited after the run has ended, since it comes up at rest and not over a spin.
  EXPECT_TRUE(rig.backend.runUntil([&] { return check->dialog() != nullptr; }, 5));
}

}  // namespace
}  // namespace machine_test
