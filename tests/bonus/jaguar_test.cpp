// The jaguar round from a forced spin to its hand-back.

#include <gtest/gtest.h>

#include "bonus/jaguar_script.h"
#include "chance_rig.h"
#include "layout/bonus_templates.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"
#include "shell/portrait_layout.h"

namespace chance_test {
namespace {

using bonus::Bonus4Script;
using engine::SlotState;

struct JaguarRound {
  ChanceRig rig;
  platform::SceneObject* screen = nullptr;
  bonus::Bonus4Script* script = nullptr;

  // A spin into the jaguar round whose draw will be `number`: through the spin control, the
  // machine presents it and creates the screen; otherwise the test makes it, not yet started.
  JaguarRound(std::int32_t number, bool throughTheMachine) {
    rig.start();
    if (throughTheMachine) {
      rig.playSpin(SlotState::BONUS4);
      rig.random().force({number - 100});
      screen = rig.awaitScreen("Bonus4");
    } else {
      rig.spinInto(SlotState::BONUS4);
      rig.random().force({number - 100});
      screen = &rig.open(layout::jaguarBonusTemplate(test_support::testAssets()));
    }
    if (screen) script = screen->get<bonus::Bonus4Script>();
  }
  platform::SpriteDisplay* slot(int k) const { return script->Spriteshows[k]->get<platform::SpriteDisplay>(); }
  bool shown(int k) const { return slot(k)->enabled(); }
  float jaguarX() const { return script->Jaguar->worldPosition().x; }
  float slotX(int k) const { return script->Spriteshows[k]->worldPosition().x; }
};

TEST(JaguarBonus, The307RoundShowsItsDigitsRightToLeftThenRunsOutAndHandsBackOnAPress) {
  JaguarRound round(307, true);
  ChanceRig& rig = round.rig;
  ASSERT_NE(round.script, nullptr);
  ASSERT_EQ(rig.slot().getState(), SlotState::BET) << "the draw is made when the screen starts";
  EXPECT_EQ(rig.random().forcedLeft(), 0u);
  const std::uint32_t creditAtStart = rig.slot().getCredit() - rig.slot().getBonusPrize();
  const std::string creditShown = round.script->CreditPlate->text;
  EXPECT_EQ(creditShown, std::to_string(creditAtStart)) << "the credit as the screen started, with the spin's wins";
  EXPECT_GT(round.jaguarX(), round.slotX(0)) << "the run is seen: the jaguar starts right of the units";
  EXPECT_EQ(rig.backend().recordedAudio().played(rig.gm().BonusSounds->id()).back(), "bonus4BG");

  // Each digit shows when the jaguar reaches its slot, never before; the player's presses do nothing meanwhile.
  float hundredsAt = 0;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(rig.runUntil(
        [&] {
          if (round.jaguarX() > round.slotX(k) + 0.031f) {
            EXPECT_FALSE(round.shown(k)) << "slot " << k;
          }
          return round.shown(k);
        },
        10));
    EXPECT_LE(round.jaguarX(), round.slotX(k));
    hundredsAt = round.jaguarX();
    // The step that found it there and the first step towards the next slot: 0.06 at most.
    EXPECT_GT(round.jaguarX(), round.slotX(k) - 0.061f);
    for (int later = k + 1; later < 3; ++later) EXPECT_FALSE(round.shown(later));
    rig.pressAnywhere();
    EXPECT_FALSE(rig.handedBack());
  }
  const auto& numbers = round.script->numbers;
  EXPECT_EQ(round.slot(0)->sprite, numbers[7]);
  EXPECT_EQ(round.slot(1)->sprite, numbers[0]);
  EXPECT_EQ(round.slot(2)->sprite, numbers[3]);
  EXPECT_EQ(round.script->BonusText->text, "0") << "the prize shows after the run-out";

  // The run-out: 3 units further left, then the music stops and the prize shows.
  const int stopsBefore =
      rig.backend().recordedAudio().count(platform::headless::AudioAction::Stop, rig.gm().BonusSounds->id());
  ASSERT_TRUE(rig.runUntil([&] { return round.script->BonusText->text != "0"; }, 10));
  // hundredsAt is one step past where the run-out was measured from.
  EXPECT_NEAR(round.jaguarX(), hundredsAt + Bonus4Script::kSpeed - 3.0f, 0.031f);
  EXPECT_GT(rig.backend().recordedAudio().count(platform::headless::AudioAction::Stop, rig.gm().BonusSounds->id()),
            stopsBefore);
  const std::uint32_t prize = 307 * rig.slot().getBonusMultiplier() * rig.slot().getBet();
  EXPECT_EQ(rig.slot().getBonusPrize(), prize);
  EXPECT_EQ(round.script->BonusText->text, std::to_string(prize)) << "the number x multiplier x bet";
  EXPECT_FALSE(round.script->gameover);

  // Over 0.5 s later; presses until then do nothing.
  rig.pressAnywhere();
  EXPECT_FALSE(rig.handedBack());
  ASSERT_TRUE(rig.runUntil([&] { return round.script->gameover; }, 1));
  EXPECT_EQ(round.script->CreditPlate->text, creditShown) << "the credit label is written once, at start";
  EXPECT_EQ(round.script->flag, 0);
  rig.pressAnywhere();
  EXPECT_TRUE(rig.handedBack());
  EXPECT_EQ(rig.runtime().find("Bonus4"), nullptr);
  ASSERT_TRUE(rig.presentationDone());
  EXPECT_EQ(rig.machineCredit().text, std::to_string(rig.slot().getCredit()))
      << "the machine counts the line and the bonus prize on";
}

TEST(JaguarBonus, AJaguarAtOrLeftOfTheSlotsShowsEveryDigitAtOnce) {
  JaguarRound round(400, false);
  // The layout as built: no arranging for the window shape, which would put the jaguar back.
  round.screen->find("Fit")->get<shell::PortraitLayout>()->setEnabled(false);
  const float leftmost = round.script->Spriteshows[2]->worldPosition().x;
  round.script->Jaguar->setWorldPosition({leftmost - 1, round.script->Jaguar->worldPosition().y});
  round.rig.backend().step();
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(round.shown(k)) << "slot " << k;
  EXPECT_EQ(round.slot(0)->sprite, round.script->numbers[0]);
  EXPECT_EQ(round.slot(2)->sprite, round.script->numbers[4]);
}

TEST(JaguarBonus, PressesInEveryFrameHandBackOnceAndNothingRunsAfterIt) {
  JaguarRound round(123, true);
  ChanceRig& rig = round.rig;
  ASSERT_NE(round.script, nullptr);
  const platform::Handle<bonus::Bonus4Script> script = round.script;  // null once the screen is gone
  bool overBefore = false;
  for (int frame = 0; frame < 60 * 15 && !rig.handedBack(); ++frame) {
    overBefore = script->gameover;
    rig.pressAnywhere();  // a press every other frame, through the whole round
  }
  ASSERT_TRUE(rig.handedBack());
  EXPECT_TRUE(overBefore) << "handed back only once the round was over";
  EXPECT_FALSE(script) << "the screen is gone at the end of the hand-back's frame";
  // The next screen is not handed back by presses the old one would have seen.
  auto& next = rig.runtime().createObject("Next");
  rig.manager().currentBonus = next;
  rig.controller().awardingBonus = true;
  for (int i = 0; i < 5; ++i) rig.pressAnywhere();
  EXPECT_TRUE(rig.manager().currentBonus);
  EXPECT_TRUE(rig.controller().awardingBonus);
  EXPECT_EQ(rig.runtime().find("Bonus4"), nullptr);
}

TEST(JaguarBonus, TheSpinIntoTheRoundPlaysItsEntryStingBeforeTheRoundsMusic) {
  JaguarRound round(307, true);
  ASSERT_NE(round.screen, nullptr);
  double sting = -1, music = -1;
  for (const auto& e : round.rig.backend().recordedAudio().events()) {
    if (e.action != platform::headless::AudioAction::Play) continue;
    if (e.channel == round.rig.gm().WinSounds->id() && e.clip == "bonusEntrySting") sting = e.time;
    if (e.channel == round.rig.gm().BonusSounds->id() && e.clip == "bonus4BG") music = e.time;
  }
  ASSERT_GE(sting, 0) << "no entry sting";
  ASSERT_GE(music, 0);
  EXPECT_GT(music - sting, 0.5) << "the sting rings out before the music starts";
  EXPECT_EQ(round.rig.backend().recordedAudio().played(round.rig.gm().WinSounds->id()),
            std::vector<std::string>{"bonusEntrySting"})
      << "no win sting on top of it";
}

TEST(JaguarBonus, ThePawsAreHeardWhileTheJaguarRunsAndStopWithIt) {
  JaguarRound round(307, true);
  ASSERT_NE(round.screen, nullptr);
  const platform::ChannelId paws = round.rig.gm().RoundEffects->id();
  round.rig.backend().advance(0.3);
  EXPECT_TRUE(round.rig.gm().RoundEffects->isPlaying()) << "running";
  const float x = round.jaguarX();
  round.rig.backend().advance(8);
  ASSERT_LT(round.jaguarX(), x);
  EXPECT_FALSE(round.rig.gm().RoundEffects->isPlaying()) << "the run is over";
  EXPECT_EQ(round.rig.backend().recordedAudio().played(paws), std::vector<std::string>{"jaguarRun"});
}

}  // namespace
}  // namespace chance_test
