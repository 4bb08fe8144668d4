// The player's spin speed, in virtual time: how long each presentation takes at normal,
// quick and turbo, the reel stops, the count-up's steps and limit, and a press that skips a
// payment to its end. The engine never sees the speed.

#include <gmock/gmock.h>

#include <set>

#include "machine/count_up.h"
#include "machine/spin_pace.h"
#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

using shell::SpinSpeed;

constexpr double kFrame = 1.0 / 60;

void setSpeed(MachineRig& rig, SpinSpeed speed) {
  rig.settings.setInt(shell::kSpinSpeedChoice.key, static_cast<std::int32_t>(speed));
}

// On one line at bet 5: a payment of 10 000.
constexpr Rows kBigPayment = {"01234", "66666", "56789"};
constexpr std::uint32_t kBigPaid = 10000;

void spinBigPayment(MachineRig& rig) {
  rig.setLines(1);
  rig.setBet(5);
  rig.spin(kBigPayment);
  ASSERT_EQ(rig.slot().getSlotPrize(), kBigPaid);
}

// The payment's phase of a presentation: from its first line in the log to the
// presentation's end, with every value the paid label showed.
struct Payment {
  double seconds = 0;
  std::set<std::string> paidShown;
};

std::string speedName(SpinSpeed speed) {
  return speed == SpinSpeed::kNormal ? "normal" : speed == SpinSpeed::kQuick ? "quick" : "turbo";
}

// Kept with the test's result, so a run shows the lengths it measured.
void recordSeconds(const std::string& what, SpinSpeed speed, double seconds) {
  ::testing::Test::RecordProperty(what + "." + speedName(speed), std::to_string(seconds));
}

Payment timePayment(MachineRig& rig) {
  Payment payment;
  double from = -1;
  EXPECT_TRUE(rig.backend.runUntil(
      [&] {
        if (from < 0 && rig.logCount("Paying Bonus Amount") == 1) from = rig.runtime().time();
        if (from >= 0) payment.paidShown.insert(rig.text(gp::kPaid));
        return rig.g().fastForward == 0;
      },
      30));
  payment.seconds = rig.runtime().time() - from;
  return payment;
}

TEST(SpinSpeed, ALosingSpinIsShorterAtQuickAndTurboAndTurboLandsTheReelsTogether) {
  struct Case {
    SpinSpeed speed;
    double longest;  // the presentation, on the virtual clock
    double reelGap;  // between one reel's stop and the next's, at most
    bool together;   // all five in one frame
  };
  const Case cases[] = {
      {SpinSpeed::kNormal, 1.95 + 12 * kFrame, 0.15 + kFrame, false},
      {SpinSpeed::kQuick, 1.3, 0.6 * 0.15, false},
      {SpinSpeed::kTurbo, 0.6, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(speedName(c.speed));
    MachineRig rig;
    setSpeed(rig, c.speed);
    rig.start();
    rig.spin(kLosing);
    const double pressed = rig.runtime().time();
    ASSERT_TRUE(rig.finishPresentation());
    const double took = rig.runtime().time() - pressed;
    recordSeconds("losingSpin", c.speed, took);
    EXPECT_LE(took, c.longest);
    if (c.speed == SpinSpeed::kNormal) {
      EXPECT_GE(took, 1.95 - 1e-6) << "every wait as it always was";
    }
    const std::vector<double> stops = rig.oneShotTimes(rig.controller().stopSpinningClip);
    ASSERT_EQ(stops.size(), 5u);
    for (std::size_t reel = 1; reel < stops.size(); ++reel) {
      EXPECT_LE(stops[reel] - stops[reel - 1], c.reelGap + 1e-6) << "reel " << reel;
      if (c.together) {
        EXPECT_EQ(stops[reel], stops[0]);
      }
      if (!c.together) {
        EXPECT_GT(stops[reel], stops[reel - 1]);
      }
    }
    EXPECT_EQ(rig.text(gp::kPaid), "0");
    EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
  }
}

TEST(SpinSpeed, AWinningSpinIsShorterAtEachSpeedAndWithinTheSpinsAndPaymentsLimits) {
  struct Case {
    SpinSpeed speed;
    double longest;  // the losing spin's limit and the payment's
  };
  const Case cases[] = {{SpinSpeed::kNormal, 0}, {SpinSpeed::kQuick, 1.3 + 1.0}, {SpinSpeed::kTurbo, 0.6 + 0.5}};
  double slower = 1e9;
  for (const Case& c : cases) {
    SCOPED_TRACE(speedName(c.speed));
    MachineRig rig;
    setSpeed(rig, c.speed);
    rig.start();
    rig.setLines(1);
    rig.spin({"01234", "33301", "56789"});  // 7 on one line
    const double pressed = rig.runtime().time();
    ASSERT_TRUE(rig.finishPresentation());
    const double took = rig.runtime().time() - pressed;
    recordSeconds("smallWin", c.speed, took);
    if (c.longest > 0) {
      EXPECT_LE(took, c.longest);
    }
    EXPECT_LT(took, slower);
    slower = took;
    EXPECT_EQ(rig.text(gp::kPaid), "7");
  }
}

TEST(SpinSpeed, AChangeOfSpeedAppliesFromTheNextSpin) {
  MachineRig rig;
  rig.start();
  rig.spin(kLosing);
  setSpeed(rig, SpinSpeed::kTurbo);  // while the reels run
  double pressed = rig.runtime().time();
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_GE(rig.runtime().time() - pressed, 1.95 - 1e-6);
  rig.spin(kLosing);
  pressed = rig.runtime().time();
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_LE(rig.runtime().time() - pressed, 0.6);
}

TEST(SpinSpeed, APaymentKeepsItsFinalLabelsAndFitsTheSpeedsLimit) {
  struct Case {
    SpinSpeed speed;
    double longest;  // the payment and its count-up; 0: the steps' own pace
  };
  const Case cases[] = {{SpinSpeed::kNormal, 0}, {SpinSpeed::kQuick, 1.0}, {SpinSpeed::kTurbo, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(speedName(c.speed));
    MachineRig rig;
    setSpeed(rig, c.speed);
    rig.start();
    spinBigPayment(rig);
    const double pressed = rig.runtime().time();
    const std::uint32_t paid = kBigPaid;
    const Payment payment = timePayment(rig);
    recordSeconds("countUpOf10000", c.speed, payment.seconds);
    recordSeconds("winningSpin", c.speed, rig.runtime().time() - pressed);
    const std::int64_t steps = machine::countUpSteps(paid);
    if (c.longest == 0) {
      // The prize shown for 0.5 s, then a step each 1/60 s.
      EXPECT_NEAR(payment.seconds, 0.51 + static_cast<double>(steps - 1) / 60, 3 * kFrame);
      // Empty, then 0, then one step a frame.
      EXPECT_EQ(static_cast<std::int64_t>(payment.paidShown.size()), steps + 2);
    } else {
      EXPECT_LE(payment.seconds, c.longest);
      EXPECT_LT(static_cast<std::int64_t>(payment.paidShown.size()), steps) << "several steps in some frames";
    }
    EXPECT_EQ(rig.text(gp::kPaid), std::to_string(paid));
    EXPECT_EQ(rig.text(gp::kPrize), "0");
    EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
  }
}

TEST(SpinSpeed, EveryPaymentsStepsFitTheLimitOfItsSpeed) {
  // The modelled length (waits, then the steps after the first at the chosen rate) leaves a
  // frame in hand for the last step; the steps themselves are the count-up's own.
  const std::uint32_t payments[] = {1, 7, 150, 2000, 10000, 200004, 4000000000u};
  for (const SpinSpeed speed : {SpinSpeed::kQuick, SpinSpeed::kTurbo}) {
    const machine::SpinPace pace = machine::spinPace(speed);
    for (const std::uint32_t paid : payments) {
      const double steps = static_cast<double>(machine::countUpSteps(paid));
      const double seconds = pace.scaled(machine::kPaymentShownSeconds) + pace.scaled(machine::kCountUpStartSeconds) +
                             (steps - 1) / pace.countUpStepsPerSecond(paid);
      EXPECT_LE(seconds + kFrame, pace.paymentSeconds) << paid;
      EXPECT_GE(pace.countUpStepsPerSecond(paid), machine::kStepsPerSecond) << "never slower than normal";
    }
  }
  EXPECT_EQ(machine::countUpSteps(10000), 99 + 9 + 10);
  EXPECT_EQ(machine::countUpSteps(0), 0);
}

TEST(SpinSpeed, APressDuringThePaymentPutsTheLabelsAtTheirEndAtOnce) {
  struct Case {
    SpinSpeed speed;
    bool countingUp;  // pressed once the paid label moves, or while the prize is shown before it
  };
  const Case cases[] = {{SpinSpeed::kNormal, true}, {SpinSpeed::kQuick, true}, {SpinSpeed::kNormal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(speedName(c.speed) + (c.countingUp ? ", counting up" : ", before the count-up"));
    MachineRig rig;
    setSpeed(rig, c.speed);
    rig.start();
    spinBigPayment(rig);
    const std::uint32_t paid = kBigPaid;
    const std::int32_t saved = rig.settings.getInt("PCREDIT", -1);
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          const std::string shown = rig.text(gp::kPaid);
          return c.countingUp ? !shown.empty() && shown != "0" : rig.logCount("Paying Bonus Amount") == 1;
        },
        5));
    ASSERT_NE(rig.text(gp::kPaid), std::to_string(paid));
    ASSERT_TRUE(rig.backend.press(gp::kSpin));
    EXPECT_EQ(rig.slot().hands, 1u) << "the press skips, it does not spin";
    rig.backend.step();
    EXPECT_EQ(rig.text(gp::kPaid), std::to_string(paid));
    EXPECT_EQ(rig.text(gp::kPrize), "0");
    EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
    ASSERT_TRUE(rig.finishPresentation(1));
    EXPECT_EQ(rig.settings.getInt("PCREDIT", -1), saved) << "the saved credit is the engine's, press or not";
    // A big payment pours its tier's coin run, once, from the sting's tail; the press ends it.
    const auto& audio = rig.backend.recordedAudio();
    const platform::ChannelId run = rig.controller().CoinRun->id();
    EXPECT_EQ(audio.count(platform::headless::AudioAction::OneShot, run), 1);
    double poured = -1, stopped = -1;
    for (const auto& e : audio.events()) {
      if (e.channel != run) continue;
      if (e.action == platform::headless::AudioAction::OneShot) poured = e.time;
      if (e.action == platform::headless::AudioAction::Stop) stopped = e.time;
    }
    EXPECT_GE(stopped, poured) << "the press ends the run with the payment";
  }
}

TEST(SpinSpeed, AFastStopOfTheReelsDoesNotSkipTheCountUp) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.spin({"01234", "33333", "56789"});
  ASSERT_TRUE(rig.backend.press(gp::kSpin));  // the fast stop
  std::set<std::string> shown;
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        shown.insert(rig.text(gp::kPaid));
        return rig.g().fastForward == 0;
      },
      5));
  EXPECT_EQ(static_cast<std::int64_t>(shown.size()), machine::countUpSteps(150) + 2) << "empty, 0, then each step";
}

TEST(SpinSpeed, TheToggleCyclesNormalQuickTurboSavesEachAndTheKeyboardReachesIt) {
  MachineRig rig;
  rig.settings.setInt(shell::kSpinSpeedChoice.key, 7);  // not a speed: normal, logged
  rig.start();
  const auto& toggle = rig.object(gp::kSpeedToggle);
  const auto sprite = [&] { return toggle.get<platform::Image>()->sprite->name; };
  EXPECT_EQ(sprite(), "SpeedNormal");
  EXPECT_EQ(rig.logCount("Setting x.play.speed holds 7, not one of its choices; using 0"), 1);

  const std::pair<std::int32_t, const char*> cycle[] = {{1, "SpeedQuick"}, {2, "SpeedTurbo"}, {0, "SpeedNormal"}};
  for (const auto& [saved, shown] : cycle) {
    ASSERT_TRUE(rig.backend.press(gp::kSpeedToggle));
    EXPECT_EQ(rig.settings.getInt(shell::kSpinSpeedChoice.key, -1), saved);
    EXPECT_EQ(sprite(), shown);
  }

  // From the spin control, Tab walks to the toggle; Enter presses it, Space still spins.
  auto* button = toggle.get<platform::Button>();
  for (int tab = 0; tab < 10 && rig.runtime().focus().current() != button; ++tab)
    rig.backend.pressKey(platform::Key::Tab);
  ASSERT_EQ(rig.runtime().focus().current(), button);
  rig.backend.pressKey(platform::Key::Enter);
  EXPECT_EQ(sprite(), "SpeedQuick");
  rig.queueGrid(kLosing);
  rig.backend.pressKey(platform::Key::Space);
  EXPECT_EQ(rig.slot().hands, 1u);
  EXPECT_EQ(sprite(), "SpeedQuick");
  const double pressed = rig.runtime().time();
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_LE(rig.runtime().time() - pressed, 1.3) << "the spin ran at the speed shown";
}

}  // namespace
}  // namespace machine_test
