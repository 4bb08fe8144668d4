// The frog screen over the rig's machine screen: both stages, their time line, picks
// during a reveal and the hand-back.

#include <gtest/gtest.h>

#include <string>

#include "bonus/frog_script.h"
#include "bonus_rig.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/services/seeded_random.h"
#include "test_assets.h"

namespace {

using bonus::Bonus2Script;
using bonus_test::BonusRig;
using engine::SlotState;

// Plays the frog round on the bonus rig and checks its prizes, its reveal over time, its locks and
// its hand-back. Tests queue the shuffle's draws, press a frog and then advance the clock to the
// reveal step they look at. The engine settles a pick at the press, while the values, labels and
// music follow later, so credit and screen are checked at different moments. The tables give the
// base prize by the class a frog holds.
constexpr std::array<std::uint32_t, 4> kFirstStageBase{50, 75, 100, 150};
// The first stage has one entry fewer because its class 4 pays nothing and leads here instead. A
// prize is the base times the units: class 1 in this stage pays 200 times the units.
constexpr std::array<std::uint32_t, 5> kSecondStageBase{150, 200, 250, 500, 1000};

// Opens the first stage for each test and notes the credit before a pick can change it. Tests that
// need several rounds or another seed build their own rig instead.
class FrogBonus : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &rig.openBonus(SlotState::BONUS2);
    script = screen->get<Bonus2Script>();
    ASSERT_NE(script, nullptr);
    startCredit = rig.slot().getCredit();
    units = rig.slot().getBonusMultiplier() * rig.slot().getBet();
    // With zero units the expected prizes would be 0 and the payment checks would prove nothing.
    ASSERT_GT(units, 0u);
  }

  // Shuffles that leave frog n holding class n - 1; a first-stage class below 2 keeps it.
  void forceClassesInOrder(SlotState stage, int frog) {
    rig.random().force({0, 1, 2, 3, 4});
    // Frogs 1 and 2 hold classes 0 and 1, which take one more draw in the first stage. For other
    // picks the 99 would stay queued and upset a later draw.
    if (stage == SlotState::BONUS2 && frog <= 2) rig.random().force({99});
  }
  bool pick(int n) { return rig.press(bonus_test::frogPath(n)); }
  platform::SceneObject& value(int n) { return *script->frog(n)->child(0); }
  bool shown(int n) { return value(n).activeSelf(); }
  const platform::SpriteRef& valueSprite(int n) { return value(n).get<platform::Image>()->sprite; }
  bool up(int n) { return script->frog(n)->get<platform::Animator>()->getBool("goup"); }
  int shownCount() {
    int count = 0;
    for (int n = 1; n <= Bonus2Script::kFrogs; ++n) count += shown(n) ? 1 : 0;
    return count;
  }
  // Holds just for classes dealt in order, where frog n shows image n - 1. One hidden value is
  // enough to make it false.
  bool showsStage(const std::array<platform::SpriteRef, 5>& images) {
    for (int n = 1; n <= Bonus2Script::kFrogs; ++n)
      if (!shown(n) || valueSprite(n) != images[static_cast<std::size_t>(n - 1)]) return false;
    return true;
  }
  // The manager's handle to the screen is empty once the round has been handed back.
  bool handedBack() { return !rig.manager().currentBonus; }
  int music(std::string_view clip) { return rig.played(rig.controller().BonusSounds, clip); }

  BonusRig rig;
  platform::SceneObject* screen = nullptr;
  Bonus2Script* script = nullptr;
  std::uint32_t startCredit = 0;
  std::uint32_t units = 0;
};

TEST_F(FrogBonus, StartsWithItsMusicAndBringsTheFrogsAlive) {
  EXPECT_EQ(music("bonus2BG"), 1);
  EXPECT_EQ(script->CreditPlate->text, std::to_string(startCredit));
  EXPECT_EQ(script->flag, 1);
  EXPECT_EQ(shownCount(), 0);
  rig.backend().advance(2.6);
  for (int n = 1; n <= Bonus2Script::kFrogs; ++n)
    EXPECT_TRUE(script->frog(n)->get<platform::Animator>()->getBool("animate")) << n;
}

TEST_F(FrogBonus, AFirstStagePickOfClassesZeroToThreePaysAndEndsTheRound) {
  for (int frog = 1; frog <= 4; ++frog) {
    SCOPED_TRACE(frog);
    // A pick of these classes ends the round, so each frog needs a fresh rig; the fixture's own is
    // left alone.
    BonusRig round;
    auto* frogs = round.openBonus(SlotState::BONUS2).get<Bonus2Script>();
    const std::uint32_t credit = round.slot().getCredit();
    const std::uint32_t roundUnits = round.slot().getBonusMultiplier() * round.slot().getBet();
    round.random().force({0, 1, 2, 3, 4});
    if (frog <= 2) round.random().force({99});
    ASSERT_TRUE(round.press(bonus_test::frogPath(frog)));
    EXPECT_TRUE(frogs->gameOver) << "over from the press on";
    EXPECT_EQ(round.played(round.controller().aud, "clickFrogBonus2"), 1);
    // Just past the 2 s step at which the values and the prize label appear.
    round.backend().advance(2.05);
    // Frog 3 holds class 2, so its prize is 100 times the units.
    const std::uint32_t prize = kFirstStageBase[static_cast<std::size_t>(frog - 1)] * roundUnits;
    EXPECT_EQ(frogs->BonusText->text, std::to_string(prize));
    EXPECT_EQ(round.slot().getCredit(), credit + prize);
    // The reveal shows the values of the frogs that were not picked as well.
    for (int n = 1; n <= Bonus2Script::kFrogs; ++n)
      EXPECT_EQ(frogs->frog(n)->child(0)->get<platform::Image>()->sprite,
                frogs->bonus2Imgages[static_cast<std::size_t>(n - 1)]);
    EXPECT_TRUE(frogs->OverCue->activeSelf());
    EXPECT_EQ(round.played(round.controller().BonusSounds, "bonus3BG"), 0);
    round.pressAnywhere();
    EXPECT_FALSE(round.manager().currentBonus);
    EXPECT_EQ(round.stops(round.controller().BonusSounds), 1);
    EXPECT_FALSE(round.machine().awardingBonus);
  }
}

TEST_F(FrogBonus, TheSecondStageFollowsItsTimeLine) {
  forceClassesInOrder(SlotState::BONUS2, 5);
  ASSERT_TRUE(pick(5));
  // 0 s: the click, the engine in the second stage, frog 5 up, the round not over.
  EXPECT_EQ(rig.played(rig.controller().aud, "clickFrogBonus2"), 1);
  EXPECT_EQ(rig.slot().getState(), SlotState::BONUS3);
  EXPECT_FALSE(script->gameOver);
  rig.backend().step();
  EXPECT_TRUE(up(5));
  // The checks stand close on both sides of a step: 0.9 s after the press is still short of the 1
  // s step, and 0.15 s more is past it.
  rig.backend().advance(0.9);
  EXPECT_EQ(shownCount(), 0);
  // 1 s: frog 5's value, the passage to the second stage.
  rig.backend().advance(0.15);
  EXPECT_EQ(shownCount(), 1);
  EXPECT_EQ(valueSprite(5), script->bonus2Imgages[4]);
  // 2 s: all five values, the prize label at 0, the second stage's music.
  rig.backend().advance(1.0);
  EXPECT_TRUE(showsStage(script->bonus2Imgages));
  EXPECT_EQ(script->BonusText->text, "0");
  EXPECT_EQ(music("bonus3BG"), 1);
  EXPECT_EQ(script->BGImageFor3->sprite, test_support::testAssets().sprites.sprite("Bonus2Background"));
  // 4 s: the night background, the values gone, frog 5 down.
  rig.backend().advance(1.9);
  // 0.9, 0.15, 1.0 and 1.9 add up to 3.95 s, so the values are still up just before the 4 s step.
  EXPECT_EQ(shownCount(), 5);
  rig.backend().advance(0.15);
  EXPECT_EQ(script->BGImageFor3->sprite, script->Bonus3BGSprite);
  EXPECT_EQ(shownCount(), 0);
  EXPECT_FALSE(up(5));

  // The second stage shuffles anew when its frog is picked, so its draws are queued now and not
  // with those of the first.
  forceClassesInOrder(SlotState::BONUS3, 2);
  ASSERT_TRUE(pick(2));
  EXPECT_TRUE(script->gameOver);
  rig.backend().advance(2.05);
  EXPECT_TRUE(showsStage(script->bonus3Images));
  const std::uint32_t prize = kSecondStageBase[1] * units;
  EXPECT_EQ(script->BonusText->text, std::to_string(prize));
  EXPECT_EQ(rig.slot().getCredit(), startCredit + prize);
  // Still one: the second pick does not start the music over.
  EXPECT_EQ(music("bonus3BG"), 1);
  rig.pressAnywhere();
  EXPECT_TRUE(handedBack());
}

// A second-stage pick while the first reveal runs: each reveal shows its own stage's values
// with its own stage's images, the second stage's music starts once, and the end shows the
// second stage's values for good.
TEST(FrogBonusQuickSecondPick, EachRevealShowsItsOwnPick) {
  // The delays fall before the picked frog's value at 1 s, between it and the five values at 2 s,
  // and between those and the night background at 4 s.
  for (const double after : {0.3, 1.5, 2.5}) {
    SCOPED_TRACE(after);
    BonusRig rig;
    auto* script = rig.openBonus(SlotState::BONUS2).get<Bonus2Script>();
    const std::uint32_t credit = rig.slot().getCredit();
    const std::uint32_t units = rig.slot().getBonusMultiplier() * rig.slot().getBet();
    rig.random().force({0, 1, 2, 3, 4});
    ASSERT_TRUE(rig.press(bonus_test::frogPath(5)));
    rig.backend().advance(after);
    // The second stage reshuffled: frog 3 holds class 4, frog 5 class 2.
    rig.random().force({0, 1, 4, 3, 4});
    ASSERT_TRUE(rig.press(bonus_test::frogPath(3)));
    ASSERT_TRUE(script->gameOver);
    // The second pick brings the night background at once, without waiting for the 4 s step.
    EXPECT_EQ(script->BGImageFor3->sprite, script->Bonus3BGSprite);
    // The second look comes 4.05 s after the second pick. By then the first reveal's 4 s step,
    // which hides the values, would have come due for each of the delays, so a leftover step would
    // show here.
    for (const double later : {2.05, 2.0}) {
      rig.backend().advance(later);
      for (int n = 1; n <= Bonus2Script::kFrogs; ++n) {
        // The third draw of the second shuffle is 4 instead of 2, which swaps classes 2 and 4
        // between frogs 3 and 5. The others keep class n - 1.
        const int valueClass = n == 3 ? 4 : n == 5 ? 2 : n - 1;
        const platform::SceneObject& value = *script->frog(n)->child(0);
        EXPECT_TRUE(value.activeSelf()) << n << " at " << later;
        EXPECT_EQ(value.get<platform::Image>()->sprite, script->bonus3Images[static_cast<std::size_t>(valueClass)])
            << n << " at " << later;
      }
    }
    EXPECT_EQ(rig.played(rig.controller().BonusSounds, "bonus3BG"), 1);
    EXPECT_FALSE(script->frog(5)->get<platform::Animator>()->getBool("goup"));
    EXPECT_TRUE(script->frog(3)->get<platform::Animator>()->getBool("goup"));
    EXPECT_EQ(rig.slot().getCredit(), credit + kSecondStageBase[4] * units);
    EXPECT_EQ(script->BonusText->text, std::to_string(kSecondStageBase[4] * units));
  }
}

// Without a pick there is nothing to reveal: a frog number out of range, or a press when the
// engine has left the round, raises no frog and shows no value.
TEST_F(FrogBonus, APressThatPicksNothingRevealsNothing) {
  // Frogs are numbered from 1 to 5, so 0 and 6 are the nearest numbers outside.
  script->OnClick_X(0);
  script->OnClick_X(6);
  rig.backend().advance(2.5);
  EXPECT_EQ(shownCount(), 0);
  EXPECT_EQ(rig.slot().getState(), SlotState::BONUS2);
  EXPECT_FALSE(script->gameOver);

  // Settles the round in the engine behind the screen's back. The shuffle is not forced here, so
  // the first pick may lead to the second stage, which then needs a pick of its own.
  rig.slot().bonus2Pick(0);
  if (rig.slot().getState() == SlotState::BONUS3) rig.slot().bonus3Pick(0);
  ASSERT_EQ(rig.slot().getState(), SlotState::BET);
  // The button still takes the press, though the engine has no pick left to make.
  ASSERT_TRUE(pick(3));
  rig.backend().advance(2.5);
  EXPECT_FALSE(up(3));
  EXPECT_EQ(shownCount(), 0);
  // The round counts as over even without a reveal; otherwise the player could not leave the
  // screen.
  EXPECT_TRUE(script->gameOver);
  rig.pressAnywhere();
  EXPECT_TRUE(handedBack());
}

TEST_F(FrogBonus, FrogsPickedAfterTheEndDoNothing) {
  forceClassesInOrder(SlotState::BONUS2, 4);
  ASSERT_TRUE(pick(4));
  const std::uint32_t credit = rig.slot().getCredit();
  // The click tests the button's lock; the direct call goes round the button and tests the
  // script's own guard.
  for (int n = 1; n <= Bonus2Script::kFrogs; ++n) {
    EXPECT_FALSE(script->frog(n)->get<platform::Button>()->click()) << "locked";
    script->OnClick_X(static_cast<std::uint32_t>(n));
  }
  rig.backend().step();
  EXPECT_EQ(rig.played(rig.controller().aud, "clickFrogBonus2"), 1);
  EXPECT_EQ(rig.slot().getCredit(), credit);
  EXPECT_FALSE(up(1));
}

TEST_F(FrogBonus, APressDuringTheRevealHandsBackAndCutsItShort) {
  forceClassesInOrder(SlotState::BONUS2, 3);
  ASSERT_TRUE(pick(3));
  rig.backend().advance(0.5);
  rig.pressAnywhere();
  ASSERT_TRUE(handedBack());
  // Counted after the hand-back, so that its own music stop is not taken for a late event.
  const std::size_t events = rig.backend().recordedAudio().events().size();
  rig.backend().advance(3);
  EXPECT_EQ(rig.backend().recordedAudio().events().size(), events) << "the reveal died with the screen";
  EXPECT_EQ(rig.stops(rig.controller().BonusSounds), 1);
  // The prize was paid at the pick, so cutting the reveal short costs the player nothing.
  EXPECT_EQ(rig.slot().getCredit(), startCredit + kFirstStageBase[2] * units);
}

// A hand-back in the very frame that a reveal step falls due: the step must not run after
// it (it would stop the coin sound of the machine screen, which counts the prize next).
TEST(FrogBonusHandBack, NothingRunsAfterItInItsOwnFrame) {
  // At 60 frames a second the 2 s step falls due near frame 120. The range covers a few frames on
  // both sides, so one of them meets it exactly.
  for (int frame = 115; frame <= 125; ++frame) {
    SCOPED_TRACE(frame);
    BonusRig rig;
    rig.openBonus(SlotState::BONUS2);
    rig.random().force({0, 1, 2, 3, 4});
    ASSERT_TRUE(rig.press(bonus_test::frogPath(4)));
    rig.backend().step(frame);
    const platform::Vec2 at = rig.runtime().canvasToScreen({0, 188});
    // Queued by hand so that the press is handled within the single step that follows, the frame
    // in question.
    rig.backend().queue(platform::PointerEvent{platform::PointerAction::Down, at.x, at.y});
    rig.backend().step();
    ASSERT_FALSE(rig.manager().currentBonus);
    const auto& events = rig.backend().recordedAudio().events();
    const platform::ChannelId coins = rig.controller().collectCoins->id();
    const platform::ChannelId music = rig.controller().BonusSounds->id();
    std::size_t musicStop = 0;
    // Keeps the last stop of the music, which is the one made by the hand-back.
    for (std::size_t k = 0; k < events.size(); ++k)
      if (events[k].action == platform::headless::AudioAction::Stop && events[k].channel == music) musicStop = k;
    // The log ends with the hand-back's frame, so a coin event from here on would come from a
    // reveal step that ran after it.
    for (std::size_t k = musicStop; k < events.size(); ++k) EXPECT_NE(events[k].channel, coins) << "event " << k;
  }
}

TEST_F(FrogBonus, SeveralFrogsInOneFramePickOnceAStage) {
  // Both shuffles are queued up front because no frame runs between the clicks.
  forceClassesInOrder(SlotState::BONUS2, 5);
  forceClassesInOrder(SlotState::BONUS3, 4);
  // Frog 5 leads to the second stage, frog 4 ends it with class 3, and the last three clicks find
  // the round over.
  for (const int n : {5, 4, 1, 2, 3}) script->frog(n)->get<platform::Button>()->click();
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(rig.played(rig.controller().aud, "clickFrogBonus2"), 2);
  const std::uint32_t prize = kSecondStageBase[3] * units;
  EXPECT_EQ(rig.slot().getCredit(), startCredit + prize);
  rig.backend().advance(2.1);
  EXPECT_TRUE(showsStage(script->bonus3Images));
  EXPECT_EQ(music("bonus3BG"), 1);
  // More presses than needed: the ones after the hand-back must not stop the music again.
  for (int k = 0; k < 4; ++k) rig.pressAnywhere();
  EXPECT_TRUE(handedBack());
  EXPECT_EQ(rig.stops(rig.controller().BonusSounds), 2) << "the passage's change of music, then the hand-back";
}

TEST(FrogBonusBadInput, RandomPressesPayOnceAndHandBackOnce) {
  for (const std::uint64_t seed : {5u, 17u, 41u, 73u}) {
    BonusRig rig({2340, 1080}, seed);
    rig.openBonus(SlotState::BONUS2);
    const std::uint32_t credit = rig.slot().getCredit();
    platform::SeededRandom presses(seed);
    // The limit keeps a round that does not hand back from looping forever; the check after the
    // loop then fails.
    for (int i = 0; i < 600 && rig.manager().currentBonus; ++i) {
      rig.backend().pressAt({presses.rangeReal(-480, 480), presses.rangeReal(-225, 225)});
      // Uneven pauses let presses land before, during and after the reveals.
      if (presses.range(0, 3) == 0) rig.backend().step(presses.range(1, 150));
    }
    EXPECT_FALSE(rig.manager().currentBonus) << seed;
    EXPECT_EQ(rig.slot().getState(), SlotState::BET) << seed;
    // Holds for whatever the random picks won, and fails if the prize was paid twice or not at
    // all.
    EXPECT_EQ(rig.slot().getCredit(), credit + rig.slot().getBonusPrize()) << seed;
    EXPECT_TRUE(rig.manager().BetObjects->activeSelf()) << seed;
    EXPECT_FALSE(rig.machine().awardingBonus) << seed;
  }
}

}  // namespace
