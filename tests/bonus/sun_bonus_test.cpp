// The sun-pick screen over the rig's machine screen: picks, labels, sounds, the end of
// the round and the hand-back.

#include <gtest/gtest.h>

#include <string>

#include "bonus/sun_script.h"
#include "bonus_rig.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/services/seeded_random.h"

namespace {

using bonus::Bonus1Script;
using bonus_test::BonusRig;
using engine::SlotState;

// Draws of bonus1Pick and what they find.
constexpr int k10 = 0, k20 = 1, k50 = 2, k100 = 3, kBad = 7;

// Fixture for the sun round, opened before each test by SetUp. Tests force draws, pick suns
// through real presses, and compare the labels, animator flags, recorded sounds and engine credit
// with what those draws should give. Draws are used in the order of the picks, whatever the suns'
// numbers, and expected sums are written as found values times units on top of startCredit.
class SunBonus : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &rig.openBonus(SlotState::BONUS1);
    script = screen->get<Bonus1Script>();
    ASSERT_NE(script, nullptr);
    // Read after the round has opened, so whatever the spin into it did to the credit is already
    // included and only picks can move it from here.
    startCredit = rig.slot().getCredit();
    units = rig.slot().getBonusMultiplier() * rig.slot().getBet();
    // With zero units every prize would be 0 and the sums below would match whatever the picks
    // paid.
    ASSERT_GT(units, 0u);
  }

  platform::SceneObject& sun(int n) { return *script->sun(n); }
  // The value label is the sun's first child, and its text stays empty until a good sun is opened.
  std::string valueOf(int n) { return sun(n).child(0)->get<platform::Label>()->text; }
  bool param(int n, std::string_view name) { return sun(n).get<platform::Animator>()->getBool(name); }
  // Goes through the rig's press on the sun's path rather than calling a handler, so a pick runs
  // both click handlers in their order.
  bool pick(int n) { return rig.press(bonus_test::sunPath(n)); }
  std::string prizeLabel() { return script->BonusText->text; }
  // The manager lets go of currentBonus at the hand-back, so an empty one means the round has been
  // returned to the machine.
  bool handedBack() { return !rig.manager().currentBonus; }
  int goodSounds() { return rig.played(rig.controller().aud, "goodSun"); }
  int badSounds() { return rig.played(rig.controller().aud, "badSun"); }

  BonusRig rig;
  platform::SceneObject* screen = nullptr;
  Bonus1Script* script = nullptr;
  std::uint32_t startCredit = 0;
  std::uint32_t units = 0;
};

TEST_F(SunBonus, StartsWithItsMusicTheCreditAndAnEmptyPrize) {
  EXPECT_EQ(rig.played(rig.controller().BonusSounds, "bonus1BG"), 1);
  EXPECT_EQ(script->CreditPlate->text, std::to_string(startCredit));
  EXPECT_EQ(prizeLabel(), "0");
  for (int n = 1; n <= Bonus1Script::kSuns; ++n) {
    const auto* button = sun(n).get<platform::Button>();
    ASSERT_NE(button, nullptr) << n;
    EXPECT_EQ(button->clickHandlerCount(), 2u) << "OnAnySunClick, then the numbered handler";
    EXPECT_EQ(valueOf(n), "");
  }
}

TEST_F(SunBonus, PlaysFromTheForcedSpinToItsHandBack) {
  EXPECT_TRUE(script->Hint->activeSelf());
  EXPECT_FALSE(script->OverCue->activeSelf());
  // Sun 3 gets the 10, sun 12 the 100 and sun 7 the bad draw, so the prize label goes from 10 to
  // 110 units and stays there.
  rig.random().force({k10, k100, kBad});
  ASSERT_TRUE(pick(3));
  EXPECT_EQ(valueOf(3), "10");
  EXPECT_TRUE(param(3, "good"));
  EXPECT_EQ(goodSounds(), 1);
  EXPECT_EQ(prizeLabel(), std::to_string(10 * units));

  ASSERT_TRUE(pick(12));
  EXPECT_EQ(valueOf(12), "100");
  EXPECT_EQ(prizeLabel(), std::to_string(110 * units));
  // Compares addresses, not contents: the machine must point at the engine's own values, since a
  // copy would not follow later picks.
  EXPECT_EQ(rig.machine().bonusValues, &rig.slot().getBonusValues());

  ASSERT_TRUE(pick(7));
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(valueOf(7), "") << "a bad sun's -1 is not written";
  EXPECT_TRUE(param(7, "bad"));
  EXPECT_FALSE(param(7, "good"));
  EXPECT_EQ(badSounds(), 1);
  EXPECT_EQ(goodSounds(), 2);
  EXPECT_EQ(prizeLabel(), std::to_string(110 * units)) << "the bad sun keeps the sum of the good ones";
  EXPECT_TRUE(script->gameover);
  EXPECT_TRUE(script->OverCue->activeSelf());
  EXPECT_FALSE(script->Hint->activeSelf());
  EXPECT_EQ(script->CreditPlate->text, std::to_string(startCredit)) << "the picks never touch the credit label";
  // The engine has paid the 110 units before the hand-back, while the credit label on this screen
  // still shows the starting credit.
  EXPECT_EQ(rig.slot().getCredit(), startCredit + 110 * units);
  EXPECT_FALSE(handedBack()) << "the press on the last sun does not hand back";

  rig.backend().advance(1.5);
  EXPECT_FALSE(handedBack()) << "nor does waiting";
  rig.pressAnywhere();
  EXPECT_TRUE(handedBack());
  EXPECT_EQ(rig.stops(rig.controller().BonusSounds), 1);
  EXPECT_TRUE(rig.manager().BetObjects->activeSelf());
  EXPECT_FALSE(rig.machine().awardingBonus);
  EXPECT_EQ(rig.runtime().find(names::pick::kSunScreen), nullptr);
}

TEST_F(SunBonus, TheFocusRingFollowsTheSunLastPressed) {
  // The numbers jump forwards and back, so a focus that merely moved on to the next sun would
  // fail. Each pick gets a good draw because the round must stay open for a sun to hold the focus.
  for (const int n : {5, 9, 2}) {
    rig.random().forced().push(k10);
    ASSERT_TRUE(pick(n));
    EXPECT_EQ(rig.runtime().focus().current(), sun(n).get<platform::Button>()) << "after a press on sun " << n;
  }
}

TEST_F(SunBonus, TheEleventhSunIsPaidAndEndsTheRound) {
  // Ten suns at 20 and one at 50 make 250 units. No bad sun is drawn, so it is the number of picks
  // that ends the round: still BONUS1 after ten, BET after the eleventh.
  for (int n = 1; n <= 10; ++n) rig.random().force({k20});
  rig.random().force({k50});
  for (int n = 1; n <= 10; ++n) ASSERT_TRUE(pick(n));
  EXPECT_EQ(rig.slot().getState(), SlotState::BONUS1);
  EXPECT_FALSE(script->gameover);

  ASSERT_TRUE(pick(11));
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(valueOf(11), "50");
  EXPECT_TRUE(param(11, "bad")) << "the sun that ends the round looks bad, paid or not";
  EXPECT_EQ(prizeLabel(), std::to_string(250 * units));
  EXPECT_EQ(badSounds(), 1);
  EXPECT_TRUE(script->gameover);

  // The suns are locked now; what their handlers would still do, called as a press would.
  const std::uint32_t credit = rig.slot().getCredit();
  EXPECT_FALSE(sun(12).get<platform::Button>()->click());
  // OnAnySunClick learns which sun was meant from the last pressed object, so that has to be set
  // before the handler is called directly.
  rig.runtime().setLastPressed(&sun(12));
  script->OnAnySunClick();
  script->On12Click();
  EXPECT_EQ(valueOf(12), "");
  EXPECT_FALSE(param(12, "good"));
  EXPECT_FALSE(param(12, "bad"));
  EXPECT_EQ(rig.slot().getCredit(), credit);
  EXPECT_EQ(rig.slot().getCredit(), startCredit + 250 * units);
  // One bad sound came from the eleventh sun, the second from On12Click just now. The ten good
  // ones are from the earlier picks.
  EXPECT_EQ(badSounds(), 2) << "the numbered handler still sounds the end";
  EXPECT_EQ(goodSounds(), 10);
  ASSERT_TRUE(pick(12));
  EXPECT_TRUE(handedBack()) << "a press on a sun after the end hands back";
  EXPECT_EQ(rig.slot().getCredit(), credit);
}

TEST_F(SunBonus, AnOpenSunPickedAgainPaysNothingAndSoundsAgain) {
  // One draw is forced for two presses: the second finds the sun open and must leave the credit,
  // the label and the round's state as they are, though it sounds again.
  rig.random().force({k100});
  ASSERT_TRUE(pick(4));
  const std::uint32_t credit = rig.slot().getCredit();
  ASSERT_TRUE(pick(4));
  EXPECT_EQ(rig.slot().getCredit(), credit);
  EXPECT_EQ(valueOf(4), "100");
  EXPECT_TRUE(param(4, "good"));
  EXPECT_EQ(goodSounds(), 2);
  EXPECT_EQ(rig.slot().getState(), SlotState::BONUS1);
}

// Whatever else reaches the generic handler does nothing: no pick, no label, no animation.
TEST_F(SunBonus, TheGenericHandlerIgnoresEverythingButItsOwnSuns) {
  auto& suns = *script->Suns;
  // Its name is a valid sun number but it is not a child of Suns, so a check of the name alone
  // would let it through.
  auto& stray = rig.runtime().createObject("3");  // a "3" of some other screen
  auto& notANumber = suns.createChild("sun");
  auto& outOfRange = suns.createChild("13");
  // "03" and "3a" both turn into 3 under a lenient number conversion, which is why sun 3 is the
  // one examined at the end.
  auto& padded = suns.createChild("03");
  auto& trailing = suns.createChild("3a");
  platform::SceneObject* spin = rig.manager().BetObjects->find("Spin");
  // The null entry stands for a call with no pressed control at all.
  const std::array<platform::SceneObject*, 7> controls{nullptr, &stray,    &notANumber, &outOfRange,
                                                       &padded, &trailing, spin};
  for (platform::SceneObject* control : controls) {
    rig.runtime().setLastPressed(control);
    script->OnAnySunClick();
  }
  rig.backend().step();
  EXPECT_EQ(rig.slot().getBonusValues(), (engine::BonusValues{}));
  EXPECT_EQ(rig.slot().getCredit(), startCredit);
  EXPECT_EQ(valueOf(3), "");
  EXPECT_FALSE(param(3, "good"));
  EXPECT_FALSE(script->gameover);
}

TEST_F(SunBonus, PressesWhileTheRoundRunsNeverHandBack) {
  rig.random().force({k10});
  rig.pressAnywhere();
  rig.backend().pressKey(platform::Key::Enter);
  ASSERT_TRUE(pick(2));
  rig.pressAnywhere();
  EXPECT_FALSE(handedBack());
  EXPECT_EQ(script->p, 1);
}

// The key that ends the round (a focused sun pressed with Enter) goes down in the frame of
// the pick; only a later press or key hands back.
TEST_F(SunBonus, APressGoingDownInTheFrameThatEndsTheRoundDoesNotCount) {
  rig.random().force({kBad});
  // Queued pointer events carry screen coordinates, so the sun's world position is converted
  // first.
  const platform::Vec2 at = rig.runtime().worldToScreen(sun(6).worldPosition());
  rig.backend().queue(platform::PointerEvent{platform::PointerAction::Down, at.x, at.y});
  rig.backend().step();
  rig.backend().queue(platform::PointerEvent{platform::PointerAction::Up, at.x, at.y});
  // The pick happens on the release, so queueing Enter beside it puts both in the frame that ends
  // the round. That Enter must not hand back; the one pressed afterwards does.
  rig.backend().queue(platform::KeyEvent{platform::Key::Enter, true});
  rig.backend().step();
  ASSERT_TRUE(script->gameover);
  EXPECT_FALSE(handedBack());
  rig.backend().pressKey(platform::Key::Enter);
  EXPECT_TRUE(handedBack());
}

TEST_F(SunBonus, SeveralSunsInOneFramePayEachPickOnceAndHandBackOnce) {
  rig.random().force({k50, k20, kBad});
  // All twelve are clicked with no frame in between. Suns 1 and 2 take 50 and 20, sun 3 is bad and
  // ends the round, and suns 4 to 12 must already be refused, leaving 70 units.
  for (int n = 1; n <= Bonus1Script::kSuns; ++n) sun(n).get<platform::Button>()->click();
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(rig.slot().getCredit(), startCredit + 70 * units);
  EXPECT_EQ(valueOf(1), "50");
  EXPECT_EQ(valueOf(2), "20");
  EXPECT_EQ(valueOf(4), "");
  for (int frame = 0; frame < 6; ++frame) {
    // A key and a pointer press arrive together, and go on arriving after the screen has gone; the
    // single music stop below shows that only one of them handed back.
    rig.backend().queue(platform::KeyEvent{platform::Key::Enter, true});
    rig.pressAnywhere();
  }
  EXPECT_TRUE(handedBack());
  EXPECT_EQ(rig.stops(rig.controller().BonusSounds), 1);
  EXPECT_EQ(rig.slot().getCredit(), startCredit + 70 * units);
}

// Presses at random points, some frames apart and some in a burst, until the screen hands
// back: every pick paid once, the machine's controls back, the music stopped once.
TEST(SunBonusBadInput, RandomPressesPayOnceAndHandBackOnce) {
  for (const std::uint64_t seed : {3u, 11u, 29u}) {
    BonusRig rig({1024, 768}, seed);
    rig.openBonus(SlotState::BONUS1);
    const std::uint32_t credit = rig.slot().getCredit();
    // The press points come from a generator of their own, so choosing them uses up none of the
    // round's draws.
    platform::SeededRandom presses(seed);
    // The cap makes a round that never hands back fail the check below instead of looping forever.
    for (int i = 0; i < 600 && rig.manager().currentBonus; ++i) {
      rig.backend().pressAt({presses.rangeReal(-300, 300), presses.rangeReal(-225, 225)});
      if (presses.range(0, 4) == 0) rig.backend().step(presses.range(1, 90));
    }
    EXPECT_FALSE(rig.manager().currentBonus) << seed;
    EXPECT_EQ(rig.slot().getState(), SlotState::BET) << seed;
    // The draws are not forced here, so the credit is checked against the prize the engine itself
    // reports; a pick paid twice would break the equality.
    EXPECT_EQ(rig.slot().getCredit(), credit + rig.slot().getBonusPrize()) << seed;
    EXPECT_EQ(rig.stops(rig.controller().BonusSounds), 1) << seed;
    EXPECT_TRUE(rig.manager().BetObjects->activeSelf()) << seed;
    EXPECT_FALSE(rig.machine().awardingBonus) << seed;
  }
}

}  // namespace
