// The self-playing rounds and the count-ups after them move by game time, not by frames: at
// 30, 60 and 144 frames a second each ends at the same moment with the same labels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bonus/chance_screen.h"
#include "chance_rig.h"

namespace chance_test {
namespace {

using engine::SlotState;

struct Ending {
  double over = 0;  // game time from the screen's start until the round is over
  double paid = 0;  // and until the machine has counted the prize onto its labels
  std::string prize, roundCredit, machineCredit;
};

struct Round {
  const char* screen;
  SlotState state;
  std::vector<std::int32_t> draws;
  const char* press;  // what the player presses to set it going, or nullptr
};

Ending play(const Round& round, double framesPerSecond) {
  ChanceRig rig({}, 7, 1 / framesPerSecond);
  Ending ending;
  rig.start();
  rig.playSpin(round.state);
  for (const std::int32_t draw : round.draws) rig.random().force({draw});
  platform::SceneObject* screen = rig.awaitScreen(round.screen);
  if (screen == nullptr) {
    ADD_FAILURE() << "no " << round.screen;
    return ending;
  }
  auto* script = screen->get<bonus::ChanceScreen>();
  const double started = rig.runtime().time();
  if (round.press != nullptr) {
    EXPECT_TRUE(rig.backend().press(round.press));
  }
  EXPECT_TRUE(rig.runUntil([&] { return script->gameover; }, 30));
  ending.over = rig.runtime().time() - started;
  ending.prize = script->BonusText->text;
  ending.roundCredit = script->CreditPlate->text;
  rig.pressAnywhere();
  EXPECT_TRUE(rig.handedBack());
  EXPECT_TRUE(rig.presentationDone());
  ending.paid = rig.runtime().time() - started;
  ending.machineCredit = rig.controller().CreditPlate->text;
  return ending;
}

TEST(FrameRate, EveryRoundAndItsCountUpEndAtTheSameTimeWithTheSameLabelsAtAnyFrameRate) {
  const Round rounds[] = {
      {"Bonus4", SlotState::BONUS4, {307 - 100}, nullptr},   // the jaguar's run over three digits
      {"Bonus5", SlotState::BONUS5, {80, 24}, nullptr},      // the wheel's spin
      {"Bonus6", SlotState::BONUS6, {}, "Bonus6/Fit/Dice"},  // the dice's fall
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.screen);
    const Ending at60 = play(round, 60);
    ASSERT_FALSE(at60.prize.empty());
    ASSERT_GT(at60.over, 1.0) << "the round moves for a while";
    for (const double rate : {30.0, 144.0}) {
      SCOPED_TRACE(rate);
      const Ending ending = play(round, rate);
      // Each wait ends on the first frame at or after its time: a few frames of the slowest rate at most.
      EXPECT_NEAR(ending.over, at60.over, 3.0 / 30);
      EXPECT_NEAR(ending.paid, at60.paid, 6.0 / 30);
      EXPECT_EQ(ending.prize, at60.prize);
      EXPECT_EQ(ending.roundCredit, at60.roundCredit);
      EXPECT_EQ(ending.machineCredit, at60.machineCredit);
    }
  }
}

}  // namespace
}  // namespace chance_test
