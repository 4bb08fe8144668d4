// The session on the machine screen, in virtual time on a wall clock the test moves:
// the plate's figures over spins, a bonus round and a top-up, a new session after time
// away, and the reality check with its two controls.

#include <gtest/gtest.h>

#include "machine/reality_check.h"
#include "machine/session.h"
#include "machine/session_plate.h"
#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

using std::chrono::minutes;
namespace rc = names::reality;

// The plate shows what the meter has read within a second.
void letThePlateRead(MachineRig& rig) { rig.backend.advance(machine::SessionPlate::kRefreshSeconds + 0.05); }

void playLosingSpin(MachineRig& rig) {
  rig.spin(kLosing);
  ASSERT_TRUE(rig.finishPresentation());
}

machine::RealityCheck& realityCheck(MachineRig& rig) {
  return *rig.runtime().findComponent<machine::RealityCheck>(names::kManager);
}

TEST(SessionPlate, CountsEachSpinAndItsWinsOnceShownAndNoTopUp) {
  MachineRig rig;
  rig.start();
  const std::int64_t creditAtStart = rig.slot().getCredit();
  const std::int64_t stake = rig.slot().getBetPrice();
  EXPECT_EQ(rig.text(gp::kSessionSpins), "0");
  EXPECT_EQ(rig.text(gp::kSessionNet), "0");

  rig.spin(kLosing);
  rig.backend.advance(1.2);
  ASSERT_NE(rig.g().fastForward, 0);
  EXPECT_EQ(rig.text(gp::kSessionSpins), "0") << "the reels are still turning";
  ASSERT_TRUE(rig.finishPresentation());
  // The next spin at once, as autoplay plays them: the plate counts the one shown before it.
  rig.spin(kLosing);
  rig.backend.advance(1.2);
  ASSERT_NE(rig.g().fastForward, 0);
  EXPECT_EQ(rig.text(gp::kSessionSpins), "1");
  EXPECT_EQ(rig.text(std::string(gp::kSessionBoard) + "/SpinsWord"), "SPIN") << "one spin, not one spins";
  EXPECT_EQ(rig.text(gp::kSessionNet), std::to_string(-stake));
  ASSERT_TRUE(rig.finishPresentation());
  letThePlateRead(rig);
  EXPECT_EQ(rig.text(gp::kSessionSpins), "2");
  EXPECT_EQ(rig.text(std::string(gp::kSessionBoard) + "/SpinsWord"), "SPINS");
  EXPECT_EQ(rig.text(gp::kSessionNet), std::to_string(-2 * stake));

  // A top-up is not a win.
  rig.slot().addCredit(2000, "pack");
  letThePlateRead(rig);
  EXPECT_EQ(rig.text(gp::kSessionNet), std::to_string(-2 * stake));

  // A bonus round's prize is.
  rig.manager().Bonus4 = testBonusTemplate("TestJaguar");
  rig.slot().setDebugState(engine::SlotState::BONUS4, false);
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.manager().currentBonus.get() != nullptr; }, 5));
  ASSERT_GT(rig.slot().getBonusPrize(), 0u);
  rig.manager().currentBonus->get<TestBonus>()->handBack();
  ASSERT_TRUE(rig.finishPresentation());

  // And a line win.
  rig.spin({"01234", "33333", "56789"});
  ASSERT_GT(rig.slot().getSlotPrize(), 0u);
  ASSERT_TRUE(rig.finishPresentation());
  letThePlateRead(rig);
  EXPECT_EQ(rig.text(gp::kSessionSpins), "4");
  const std::int64_t net = static_cast<std::int64_t>(rig.slot().getCredit()) - creditAtStart - 2000;
  EXPECT_EQ(rig.text(gp::kSessionNet), (net > 0 ? "+" : "") + std::to_string(net));
}

TEST(SessionPlate, APressHidesAndShowsTheFiguresAndTheChoiceOutlivesTheScreen) {
  MachineRig rig;
  rig.start();
  ASSERT_TRUE(rig.object(gp::kSessionBoard).activeSelf()) << "shown by default";
  ASSERT_TRUE(rig.backend.press(gp::kSessionPlate));
  EXPECT_FALSE(rig.object(gp::kSessionBoard).activeSelf());
  EXPECT_EQ(rig.settings.getInt(shell::kSessionPlateChoice.key, -1), 0);

  rig.enterMachine();
  EXPECT_FALSE(rig.object(gp::kSessionBoard).activeSelf()) << "still hidden on the next visit";
  // The keyboard reaches the tab like any control.
  rig.runtime().focus().set(rig.object(gp::kSessionPlate).get<platform::Button>());
  rig.backend.pressKey(platform::Key::Enter);
  rig.backend.step(2);
  EXPECT_TRUE(rig.object(gp::kSessionBoard).activeSelf());
  EXPECT_EQ(rig.settings.getInt(shell::kSessionPlateChoice.key, -1), 1);
}

TEST(Session, ANewSessionStartsAtTheFirstSpinAfterHalfAnHourWithoutASpinOrAnyInput) {
  struct Case {
    const char* what;
    int minutesBeforePress;  // then a press of the line control, or none at 0
    int minutesAfter;
    const char* spins;  // on the plate after the second spin
  };
  const Case cases[] = {
      {"31 minutes without anything", 0, 31, "1"},
      {"29 minutes", 0, 29, "2"},
      {"a press after 20 minutes, a spin 20 minutes later", 20, 20, "2"},
      {"a press after 31 minutes comes too late", 31, 1, "1"},
  };
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    playLosingSpin(rig);
    if (c.minutesBeforePress > 0) {
      rig.clock.advance(minutes{c.minutesBeforePress});
      rig.backend.advance(machine::Session::kWatchSeconds + 0.1);
      ASSERT_TRUE(rig.backend.press(gp::kLineButton));
      rig.setLines(25);
    }
    rig.clock.advance(minutes{c.minutesAfter});
    rig.backend.advance(machine::Session::kWatchSeconds + 0.1);
    playLosingSpin(rig);
    letThePlateRead(rig);
    EXPECT_EQ(rig.text(gp::kSessionSpins), c.spins) << c.what;
    EXPECT_EQ(rig.text(gp::kSessionNet), "-" + std::to_string(std::stoi(c.spins) * 25)) << c.what;
  }
}

// Plays a losing spin every ten minutes of the wall clock until a reality check is due;
// records whether the machine was presenting when the due handlers heard of it.
struct CheckedRig {
  MachineRig rig;
  int heard = 0;
  bool heardWhilePresenting = false;

  explicit CheckedRig(int intervalMinutes) {
    rig.settings.setInt(shell::kRealityCheckChoice.key, intervalMinutes);
    rig.start();
    listen();
  }
  // The machine screen's reality check, new with every visit.
  void listen() {
    realityCheck(rig).addDueHandler([this] {
      ++heard;
      heardWhilePresenting = rig.g().fastForward != 0;
    });
  }
  void playTenMinutes() {
    rig.clock.advance(minutes{10});
    rig.spin(kLosing);
    rig.backend.advance(1);
  }
  platform::SceneObject* dialog() { return realityCheck(rig).dialog(); }
  // Three spins ten minutes apart, each shown to its end; true once the dialog is up.
  bool playHalfAnHourToTheDialog() {
    for (int spin = 0; spin < 3; ++spin) {
      playTenMinutes();
      if (!rig.finishPresentation()) return false;
    }
    return rig.backend.runUntil([&] { return dialog() != nullptr; }, 2);
  }
};

TEST(RealityCheck, ComesAtTheIntervalOverTheMachineAtRestAndItsHandlersHearItFirst) {
  CheckedRig checked(30);
  MachineRig& rig = checked.rig;
  for (int spin = 0; spin < 2; ++spin) {
    checked.playTenMinutes();
    ASSERT_TRUE(rig.finishPresentation());
    rig.backend.advance(2);
    ASSERT_EQ(checked.heard, 0) << spin;
  }
  checked.playTenMinutes();  // 30 minutes, in the middle of a presentation
  rig.backend.advance(machine::RealityCheck::kPollSeconds);
  EXPECT_EQ(checked.heard, 1);
  EXPECT_TRUE(checked.heardWhilePresenting) << "autoplay stops after the spin being shown";
  EXPECT_EQ(checked.dialog(), nullptr) << "never over a presentation";
  ASSERT_TRUE(rig.finishPresentation());
  ASSERT_TRUE(rig.backend.runUntil([&] { return checked.dialog() != nullptr; }, 2));
  EXPECT_EQ(checked.heard, 1);
  EXPECT_EQ(rig.text(rc::kPlayed), "0:30:00");
  EXPECT_EQ(rig.text(rc::kNet), "-75");

  // The dialog takes every press meant for the machine.
  const std::uint32_t credit = rig.slot().getCredit();
  rig.queueGrid(kLosing);
  rig.backend.press(gp::kSpin);
  rig.backend.advance(0.5);
  EXPECT_EQ(rig.slot().getCredit(), credit);
  EXPECT_EQ(rig.g().fastForward, 0);
}

TEST(RealityCheck, KeepPlayingClosesItForAnotherIntervalAndStopGoesToTheMainMenu) {
  struct Case {
    std::string_view control;
    std::string_view screen;
  };
  for (const Case& c : {Case{rc::kKeepPlaying, names::kGameplay}, Case{rc::kStop, names::kMainMenu}}) {
    CheckedRig checked(30);
    MachineRig& rig = checked.rig;
    ASSERT_TRUE(checked.playHalfAnHourToTheDialog());
    ASSERT_TRUE(rig.backend.press(c.control));
    rig.backend.step(2);
    EXPECT_EQ(rig.runtime().currentScreen(), c.screen) << c.control;
    if (c.screen != names::kGameplay) {
      rig.enterMachine();
      checked.listen();
    }
    EXPECT_EQ(rig.runtime().find(rc::kDialog), nullptr) << c.control;

    // A clock set back an hour brings no check; the next comes after 30 more minutes of play.
    rig.clock.advance(minutes{-60});
    rig.backend.advance(machine::Session::kWatchSeconds + 0.1);
    for (int spin = 0; spin < 2; ++spin) {
      checked.playTenMinutes();
      ASSERT_TRUE(rig.finishPresentation());
      rig.backend.advance(2);
      EXPECT_EQ(checked.dialog(), nullptr) << c.control << " after " << (spin + 1) * 10 << " minutes";
    }
    checked.playTenMinutes();
    ASSERT_TRUE(rig.finishPresentation());
    EXPECT_TRUE(rig.backend.runUntil([&] { return checked.dialog() != nullptr; }, 2)) << c.control;
    EXPECT_EQ(checked.heard, 2) << c.control;
  }
}

TEST(RealityCheck, TheKeyboardAnswersIt) {
  CheckedRig checked(30);
  MachineRig& rig = checked.rig;
  ASSERT_TRUE(checked.playHalfAnHourToTheDialog());
  rig.backend.pressKey(platform::Key::Enter);  // "Keep playing" has the focus
  rig.backend.step(2);
  EXPECT_EQ(rig.runtime().find(rc::kDialog), nullptr);
  EXPECT_EQ(rig.runtime().currentScreen(), names::kGameplay);
}

}  // namespace
}  // namespace machine_test
