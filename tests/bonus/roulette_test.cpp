// The roulette round from a forced spin to its hand-back.

#include <gtest/gtest.h>

#include "bonus/roulette_script.h"
#include "chance_rig.h"
#include "layout/bonus_templates.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"

namespace chance_test {
namespace {

using engine::SlotState;

TEST(RouletteBonus, SpinsTwoSecondsStopsOnTheDrawnFaceAndHandsBackOnTheNextPress) {
  struct Case {
    std::int32_t chance;  // the draw that picks the wide or the narrow range
    std::int32_t multiplier;
  };
  for (const Case c : {Case{80, 24}, Case{80, 1}, Case{10, 7}}) {
    SCOPED_TRACE(c.multiplier);
    ChanceRig rig;
    rig.start();
    rig.playSpin(SlotState::BONUS5);
    // Both draws are forced before the screen is awaited, because they are already used up when it
    // is up: the state checked below is BET by then.
    rig.random().force({c.chance, c.multiplier});
    platform::SceneObject* found = rig.awaitScreen("Bonus5");
    ASSERT_NE(found, nullptr);
    platform::SceneObject& screen = *found;
    auto* script = screen.get<bonus::Bonus5Script>();
    const double startedAt = rig.runtime().time();
    ASSERT_EQ(rig.slot().getState(), SlotState::BET) << "the draw is made at once";
    // The result is settled in the engine, but the label must not give it away before the wheel
    // stops.
    EXPECT_EQ(script->BonusText->text, "0");

    platform::SceneObject* wheel = script->Wheel.get();
    ASSERT_NE(wheel, nullptr);
    auto* spin = wheel->get<platform::Animator>();
    // Presses all through the spin must neither stop the wheel nor hand back. Each press also
    // moves time on, which is what ends this loop, 0.05 seconds short of the two-second stop.
    while (rig.runtime().time() - startedAt < 1.95) {
      rig.pressAnywhere();
      ASSERT_TRUE(spin->enabled()) << "still spinning at " << rig.runtime().time() - startedAt;
      ASSERT_FALSE(rig.handedBack());
    }
    ASSERT_TRUE(rig.runUntil([&] { return script->gameover; }, 0.2));
    // The small allowance absorbs rounding from adding up frame times.
    EXPECT_GE(rig.runtime().time() - startedAt, 2.0 - 1e-6);
    EXPECT_FALSE(spin->enabled());
    // Faces are indexed from zero: multiplier 24 shows face 23 and multiplier 1 shows face 0.
    EXPECT_EQ(wheel->get<platform::SpriteDisplay>()->sprite, script->RouletteFaces[c.multiplier - 1]);
    // With bonus multiplier 1 and bet 1, a wheel multiplier of 24 pays 50 × 24 = 1200.
    const std::uint32_t prize = 50u * rig.slot().getBonusMultiplier() * rig.slot().getBet() * c.multiplier;
    EXPECT_EQ(script->BonusText->text, std::to_string(prize));
    EXPECT_FALSE(rig.gm().BonusSounds->isPlaying());
    EXPECT_FALSE(script->Hint->activeSelf());
    EXPECT_TRUE(script->OverCue->activeSelf()) << "the cue to press on";

    // A press, or Enter on a keyboard, hands back.
    if (c.multiplier == 7)
      rig.backend().pressKey(platform::Key::Enter);
    else
      rig.pressAnywhere();
    EXPECT_TRUE(rig.handedBack());
    // The screen no longer exists here, so screen, script and wheel must not be used from this
    // point on.
    EXPECT_EQ(rig.runtime().find("Bonus5"), nullptr);
    EXPECT_TRUE(rig.presentationDone());
  }
}

}  // namespace
}  // namespace chance_test
