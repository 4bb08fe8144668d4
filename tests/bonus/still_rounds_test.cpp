// The jaguar and the dice with reduced motion: no run and no fall to watch, only where each
// movement ends, at the moments the full movement reaches them; the round pays the same.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "bonus/dice_script.h"
#include "bonus/jaguar_script.h"
#include "chance_rig.h"
#include "platform/button.h"
#include "platform/sprite_display.h"
#include "shell/player_choices.h"

namespace chance_test {
namespace {

using engine::SlotState;

// What a round shows over time: the places its mover takes, when each part of its result
// appears, and what it paid.
struct Watched {
  std::set<float> places;
  std::vector<double> shownAt;
  std::uint32_t prize = 0;
};

Watched watchJaguar(bool reduced) {
  ChanceRig rig;
  rig.store().setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
  rig.start();
  rig.playSpin(SlotState::BONUS4);
  rig.random().force({307 - 100});
  Watched seen;
  platform::SceneObject* screen = rig.awaitScreen("Bonus4");
  auto* script = screen ? screen->get<bonus::Bonus4Script>() : nullptr;
  if (!script) return seen;
  std::size_t digits = 0;
  rig.runUntil(
      [&] {
        seen.places.insert(script->Jaguar->worldPosition().x);
        for (std::size_t k = digits; k < 3; ++k)
          if (script->Spriteshows[k]->get<platform::SpriteDisplay>()->enabled()) {
            seen.shownAt.push_back(rig.runtime().time());
            ++digits;
          }
        if (script->gameover) seen.shownAt.push_back(rig.runtime().time());
        return script->gameover;
      },
      20);
  seen.prize = rig.slot().getBonusPrize();
  return seen;
}

Watched watchDice(bool reduced) {
  ChanceRig rig;
  rig.store().setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
  rig.start();
  rig.playSpin(SlotState::BONUS6);
  Watched seen;
  platform::SceneObject* screen = rig.awaitScreen("Bonus6");
  auto* script = screen ? screen->get<bonus::Bonus6Script>() : nullptr;
  if (!script) return seen;
  rig.random().force({50, 6});
  seen.places.insert(script->Dice->worldPosition().y);
  script->OnDiceClick();
  const double thrown = rig.runtime().time();
  bool landed = false;
  rig.runUntil(
      [&] {
        seen.places.insert(script->Dice->worldPosition().y);
        if (!landed && rig.backend().recordedAudio().played(rig.gm().RoundEffects->id()).back() == "diceLand") {
          landed = true;
          seen.shownAt.push_back(rig.runtime().time() - thrown);
        }
        return script->gameover;
      },
      20);
  seen.prize = rig.slot().getBonusPrize();
  return seen;
}

TEST(StillRounds, TheJaguarAndTheDiceShowOnlyWhereTheyStopAtTheMomentsTheyAlwaysDid) {
  struct Case {
    const char* round;
    Watched (*watch)(bool reduced);
    std::size_t stillPlaces;  // with reduced motion, at most
  };
  const Case cases[] = {
      {"jaguar", watchJaguar, 5},  // its start, the three slots, the end of the run-out
      {"dice", watchDice, 2},      // in the hand, landed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    const Watched moving = c.watch(false);
    const Watched still = c.watch(true);
    ASSERT_FALSE(moving.shownAt.empty());
    EXPECT_GT(moving.places.size(), 20u) << "the full movement is seen step by step";
    EXPECT_LE(still.places.size(), c.stillPlaces);
    EXPECT_GT(still.places.size(), 1u) << "it still ends where the full movement ends";
    EXPECT_NEAR(*still.places.begin(), *moving.places.begin(), 1e-4) << "the same end";
    EXPECT_EQ(still.shownAt, moving.shownAt) << "every part of the result at the same moment";
    EXPECT_EQ(still.prize, moving.prize);
  }
}

}  // namespace
}  // namespace chance_test
