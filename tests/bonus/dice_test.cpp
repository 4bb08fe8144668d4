// The dice round from a forced spin to its hand-back.

#include <gtest/gtest.h>

#include "bonus/dice_script.h"
#include "chance_rig.h"
#include "layout/bonus_templates.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/sprite_display.h"
#include "slot_rig.h"

namespace chance_test {
namespace {

using engine::SlotState;

// Drives the dice round on the chance rig and checks the throw, the fall, the labels and the
// hand-back. The round is entered by a forced spin through the machine or by opening the screen
// directly. The draws are queued before the dice is pressed, because the press settles the
// engine's round while the fall is still to come. The helpers share one rig and refresh the screen
// and script pointers, so a screen has to be up before the dice or its cube is looked at.
struct DiceRound {
  ChanceRig rig;
  platform::SceneObject* screen = nullptr;
  bonus::Bonus6Script* script = nullptr;

  // Builds the screen straight from its template, without waiting for the machine to present it.
  // The step gives the new screen a frame to start before its labels are read.
  void open() {
    screen = &rig.open(layout::diceBonusTemplate(test_support::testAssets()));
    script = screen->get<bonus::Bonus6Script>();
    rig.backend().step();
  }
  // Leaves script null when the screen did not come up. Callers assert on it first, since dice()
  // and cube() dereference it unchecked.
  void await() {
    screen = rig.awaitScreen("Bonus6");
    script = screen ? screen->get<bonus::Bonus6Script>() : nullptr;
  }
  // A forced spin on the machine that enters the round.
  void spinIn() {
    rig.start();
    rig.playSpin(SlotState::BONUS6);
    await();
  }
  platform::SceneObject& dice() const { return *script->Dice; }
  platform::SceneObject& cube() const { return *dice().child(1); }
};

TEST(DiceBonus, TheTapThrowsOnceTheDiceFallsFiveUnitsRollingAndLandsOnItsFace) {
  // Six and one are the two ends of a die: six adds five more line prizes, one adds nothing and
  // leaves the label at the line prize.
  for (const std::int32_t face : {6, 1}) {
    SCOPED_TRACE(face);
    DiceRound round;
    ChanceRig& rig = round.rig;
    round.spinIn();
    ASSERT_NE(round.script, nullptr);
    const std::uint32_t linePrize = rig.slot().getSlotPrize();
    EXPECT_EQ(round.script->BonusText->text, std::to_string(linePrize));

    // Presses before the throw do not hand back.
    rig.pressAnywhere();
    rig.backend().advance(1);
    EXPECT_FALSE(rig.handedBack());
    EXPECT_EQ(rig.slot().getState(), SlotState::BONUS6);

    rig.random().force({50, face});
    // Read before the first tap, because the taps run frames in which the dice already falls.
    const float startY = round.dice().worldPosition().y;
    ASSERT_TRUE(rig.backend().press(names::chance::kDice));
    EXPECT_TRUE(round.script->chosed);
    EXPECT_EQ(rig.slot().getState(), SlotState::BET);
    ASSERT_TRUE(rig.backend().press(names::chance::kDice)) << "a second tap";
    EXPECT_EQ(rig.slot().countBonus6, 1) << "the second tap throws nothing";

    auto* roll = round.cube().get<platform::Animator>();
    int fallFrames = 0;
    // The predicate doubles as the frame counter: the cube's animator stays enabled while the dice
    // rolls.
    ASSERT_TRUE(rig.runUntil(
        [&] {
          if (roll->enabled()) ++fallFrames;
          return !roll->enabled();
        },
        3));
    // A step of at most 0.08 may carry the dice past the five units, so the tolerance is one step
    // and a little rounding.
    EXPECT_NEAR(round.dice().worldPosition().y, startY - 5.0f, 0.081f);
    EXPECT_GE(fallFrames, 55) << "about 63 steps of at most 0.08 units a frame, two of them in the taps";
    EXPECT_EQ(round.cube().get<platform::SpriteDisplay>()->sprite, round.script->faces[face - 1]);
    EXPECT_EQ(round.script->BonusText->text, std::to_string(linePrize * face));
    // The bonus holds just what the throw adds to the line prize: 40 thrown on six is a bonus of
    // 200 under a label of 240.
    EXPECT_EQ(rig.slot().getBonusPrize(), linePrize * (face - 1));

    // Over 1 s after the face shows; not before.
    const double landedAt = rig.runtime().time();
    rig.pressAnywhere();
    EXPECT_FALSE(rig.handedBack());
    ASSERT_TRUE(rig.runUntil([&] { return round.script->gameover; }, 2));
    // The small allowance covers rounding in the summed frame times.
    EXPECT_GE(rig.runtime().time() - landedAt, 1.0 - 1e-6);
    EXPECT_FALSE(rig.gm().BonusSounds->isPlaying());
    rig.pressAnywhere();
    EXPECT_TRUE(rig.handedBack());
    ASSERT_TRUE(rig.presentationDone());
    EXPECT_EQ(rig.machineCredit().text, std::to_string(rig.slot().getCredit()));
  }
}

TEST(DiceBonus, EnterThrowsTheDiceAndAfterTheRoundHandsBack) {
  DiceRound round;
  ChanceRig& rig = round.rig;
  round.spinIn();
  ASSERT_NE(round.script, nullptr);
  const auto* focused = rig.runtime().focus().current();
  EXPECT_EQ(focused ? &focused->object() : nullptr, &round.dice());

  rig.random().force({50, 3});
  rig.backend().pressKey(platform::Key::Enter);
  EXPECT_TRUE(round.script->chosed);
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(rig.runtime().focus().current(), nullptr) << "the thrown dice no longer takes the keys";
  ASSERT_TRUE(rig.runUntil([&] { return round.script->gameover; }, 3));
  rig.backend().pressKey(platform::Key::Space);
  EXPECT_TRUE(rig.handedBack());
  EXPECT_EQ(rig.slot().countBonus6, 1);
}

TEST(DiceBonus, ALinePrizeOf40ThrownOnSixReads240) {
  DiceRound round;
  ChanceRig& rig = round.rig;
  rig.start();
  // On one line at bet 1: 40 for four 3s on line 0, and three 9s that bring the dice.
  while (rig.slot().getLines() != 1) rig.slot().lineUp();
  rig.slot().setBet(1);
  engine::testing::pushGrid(rig.random().forced(), {"99900", "33331", "00200"}, 1);
  ASSERT_EQ(rig.manager().onClickButton(), 0);
  ASSERT_EQ(rig.slot().getState(), SlotState::BONUS6);
  ASSERT_EQ(rig.slot().getSlotPrize(), 40u);
  round.open();
  EXPECT_EQ(round.script->BonusText->text, "40");
  rig.random().force({50, 6});
  ASSERT_TRUE(rig.backend().press(names::chance::kDice));
  ASSERT_TRUE(rig.runUntil([&] { return round.script->BonusText->text != "40"; }, 3));
  EXPECT_EQ(round.script->BonusText->text, "240");
}

}  // namespace
}  // namespace chance_test
