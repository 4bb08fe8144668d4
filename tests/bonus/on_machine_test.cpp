// Both pick rounds brought up by a forced spin on the game's own machine screen and played
// with the keyboard alone, down to the machine counting the prize onto its credit label
// and Enter spinning again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bonus/frog_script.h"
#include "bonus/sun_script.h"
#include "bonus_rig.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/button.h"
#include "platform/label.h"

namespace {

using bonus_test::BonusRig;
using bonus_test::Machine;
using engine::SlotState;
using platform::Key;
namespace gp = names::gameplay;

// Fixture for rounds played by keyboard on the machine screen. A test opens a round, checks which
// controls the focus can reach, forces the draws, presses keys until the round is handed back, and
// ends in expectMachineBack, which needs the round already gone because it spins again. GoogleTest
// builds a new fixture for each test, so no rig state carries over.
class OnTheMachine : public ::testing::Test {
 protected:
  // The focus can reach exactly the controls of `parent`'s children, and nothing else.
  void expectFocusReachesAll(const platform::SceneObject& parent) {
    const std::vector<platform::Button*> candidates = rig.runtime().focus().candidates();
    // The equal count matters as much as the finds below: those show that each child is reachable,
    // while the count rules out an extra control from elsewhere, such as the machine's spin
    // control under the round.
    EXPECT_EQ(candidates.size(), parent.childCount());
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      const auto* button = parent.child(i)->get<platform::Button>();
      EXPECT_NE(std::find(candidates.begin(), candidates.end(), button), candidates.end()) << parent.child(i)->name();
    }
  }
  const platform::SceneObject* focused() {
    // With nothing focused this gives null, which the sun test relies on once its round is over.
    const platform::Button* button = rig.runtime().focus().current();
    return button ? &button->object() : nullptr;
  }
  // The machine screen counts the round's prize onto its credit label and gives the controls back.
  void expectMachineBack() {
    // The engine holds the final credit before the label does, so the label is polled until it has
    // caught up.
    const auto* credit = rig.runtime().findComponent<platform::Label>(gp::kCredit);
    EXPECT_TRUE(rig.backend().runUntil([&] { return credit->text == std::to_string(rig.slot().getCredit()); }, 20))
        << credit->text << " for " << rig.slot().getCredit();
    EXPECT_TRUE(rig.runtime().find(gp::kSpin)->activeInHierarchy());
    EXPECT_FALSE(rig.machine().awardingBonus);
    EXPECT_EQ(focused(), rig.runtime().find(gp::kSpin)) << "the spin control gets its focus back";
    // Taken before any Enter, because a win's banner may still be up. The first Enter then only
    // closes it and the count must stay put; the next one spins. Without a banner, a single Enter
    // must raise the count by one.
    const auto hands = rig.slot().hands;
    const auto* show = rig.runtime().findComponent<machine::WinShow>(names::kManager);
    if (show && show->shownBanner()) {
      rig.backend().pressKey(Key::Enter);
      EXPECT_EQ(rig.slot().hands, hands) << "Enter ends a win's banner only";
    }
    rig.backend().pressKey(Key::Enter);
    EXPECT_EQ(rig.slot().hands, hands + 1) << "Enter spins again after the round";
  }

  BonusRig rig{{1280, 720}, 7, Machine::kGameplay};
};

TEST_F(OnTheMachine, TheSunRoundPlaysWithKeysFromTheSpinToTheCountUp) {
  platform::SceneObject& screen = rig.openBonus(SlotState::BONUS1);
  auto* script = screen.get<bonus::Bonus1Script>();
  ASSERT_NE(script, nullptr);
  // Read with the round already open, so the difference at the hand-back is the round's prize
  // alone.
  const std::uint32_t before = rig.slot().getCredit();
  const std::uint32_t units = rig.slot().getBonusMultiplier() * rig.slot().getBet();
  expectFocusReachesAll(*script->Suns);
  EXPECT_EQ(focused(), script->sun(1));

  rig.random().force({0, 1, 7});  // 10, 20, a bad sun
  rig.backend().pressKey(Key::Enter);
  rig.backend().pressKey(Key::Right);
  EXPECT_EQ(focused(), script->sun(2));
  rig.backend().pressKey(Key::Space);
  // Right moved on by one sun, Down moves from sun 2 to sun 8: arrow keys go by the suns' places
  // on screen. The third draw, the bad one, therefore belongs to sun 8.
  rig.backend().pressKey(Key::Down);
  EXPECT_EQ(focused(), script->sun(8));
  rig.backend().pressKey(Key::Enter);
  EXPECT_TRUE(script->gameover);
  EXPECT_EQ(script->sun(8)->child(0)->get<platform::Label>()->text, "");
  EXPECT_EQ(rig.slot().getBonusPrize(), 30 * units);
  EXPECT_EQ(focused(), nullptr) << "nothing left to pick: the keys hand back";
  EXPECT_TRUE(rig.manager().currentBonus);

  rig.backend().pressKey(Key::Enter);
  EXPECT_FALSE(rig.manager().currentBonus);
  EXPECT_EQ(rig.slot().getCredit(), before + 30 * units);
  expectMachineBack();
}

TEST_F(OnTheMachine, TheFrogRoundPlaysBothStagesWithKeys) {
  platform::SceneObject& screen = rig.openBonus(SlotState::BONUS2);
  auto* script = screen.get<bonus::Bonus2Script>();
  ASSERT_NE(script, nullptr);
  expectFocusReachesAll(*script->Panel);
  EXPECT_EQ(focused(), script->frog(1));

  rig.random().force({0, 1, 2, 3, 4});  // frog 5 holds class 4: the second stage
  // Shift+Tab from the first frog wraps round to the last, the one whose draw opens the second
  // stage.
  rig.backend().pressKey(Key::ShiftTab);
  EXPECT_EQ(focused(), script->frog(5));
  rig.backend().pressKey(Key::Enter);
  ASSERT_EQ(rig.slot().getState(), SlotState::BONUS3);
  // The engine enters BONUS3 on the pick itself; the screen is given 4.1 seconds before its frogs
  // are expected to take the focus again.
  rig.backend().advance(4.1);
  expectFocusReachesAll(*script->Panel);

  // The second stage needs draws of its own. Frog 4 holds the fourth, 3, which pays 500 times the
  // multiplier times the bet.
  rig.random().force({0, 1, 2, 3, 4});
  rig.backend().pressKey(Key::Left);
  EXPECT_EQ(focused(), script->frog(4));
  rig.backend().pressKey(Key::Space);
  EXPECT_EQ(rig.slot().getState(), SlotState::BET);
  EXPECT_EQ(rig.slot().getBonusPrize(), 500 * rig.slot().getBonusMultiplier() * rig.slot().getBet());
  rig.backend().advance(2.1);
  rig.backend().pressKey(Key::Space);
  EXPECT_FALSE(rig.manager().currentBonus);
  expectMachineBack();
}

}  // namespace
