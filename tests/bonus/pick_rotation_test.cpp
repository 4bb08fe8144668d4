// Turning the window through a pick round on the machine screen, from the first pick to the
// machine counting the prize on: every frame reads the same as a round played without a
// turn, and the engine ends the same. Played with Tab and Enter, which follow the controls'
// order rather than their places.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus_rig.h"
#include "platform/label.h"
#include "screen_text.h"

namespace {

using bonus_test::BonusRig;
using bonus_test::Machine;
using engine::SlotState;
using platform::Key;

std::string snapshot(BonusRig& rig) {
  const std::string out = test_support::screenText(rig.runtime());
  return out + fmt::format("credit={} state={} bonus={}", rig.slot().getCredit(),
                           static_cast<int>(rig.slot().getState()), rig.slot().getBonusPrize());
}

constexpr platform::ScreenSize kTurns[] = {{1080, 1920}, {1280, 720}, {1080, 2340}, {1281, 720}, {768, 1024}};

// A key pressed, or draws forced, on a frame of the round.
struct Step {
  int frame;
  std::optional<Key> key;
  std::vector<std::int32_t> draws;
};

std::vector<std::string> play(SlotState state, const std::vector<Step>& steps, int frames, bool turn) {
  BonusRig rig{{1280, 720}, 7, Machine::kGameplay};
  rig.openBonus(state);
  std::vector<std::string> out;
  std::size_t next = 0, turns = 0;
  for (int frame = 0; frame < frames; ++frame) {
    if (turn && frame % 11 == 5) rig.backend().setScreenSize(kTurns[turns++ % std::size(kTurns)]);
    bool pressed = false;
    for (; next < steps.size() && steps[next].frame == frame; ++next) {
      for (const std::int32_t draw : steps[next].draws) rig.random().force({draw});
      if (steps[next].key) {
        rig.backend().pressKey(*steps[next].key);
        pressed = true;
      }
    }
    if (!pressed) rig.backend().step();
    out.push_back(snapshot(rig));
  }
  EXPECT_FALSE(rig.manager().currentBonus) << "the round was handed back";
  return out;
}

TEST(PickRotation, TurningTheWindowThroughAPickRoundChangesNoLabelNoTimingAndNoEngineValue) {
  struct Round {
    SlotState state;
    std::vector<Step> steps;
    int frames;
  };
  const Round rounds[] = {
      // 10, 20, a bad sun; then the hand-back.
      {SlotState::BONUS1,
       {{0, {}, {0, 1, 7}},
        {10, Key::Enter, {}},
        {20, Key::Tab, {}},
        {30, Key::Enter, {}},
        {40, Key::Tab, {}},
        {50, Key::Enter, {}},
        {120, Key::Enter, {}}},
       600},
      // The frog of the second stage, a pick there, then the hand-back.
      {SlotState::BONUS2,
       {{0, {}, {0, 1, 2, 3, 4}},
        {10, Key::ShiftTab, {}},
        {20, Key::Enter, {}},
        {21, {}, {0, 1, 2, 3, 4}},
        {300, Key::Tab, {}},
        {310, Key::Enter, {}},
        {460, Key::Enter, {}}},
       900},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(static_cast<int>(round.state));
    const std::vector<std::string> still = play(round.state, round.steps, round.frames, false);
    const std::vector<std::string> turned = play(round.state, round.steps, round.frames, true);
    ASSERT_EQ(turned.size(), still.size());
    for (std::size_t f = 0; f < still.size(); ++f) ASSERT_EQ(turned[f], still[f]) << "frame " << f;
  }
}

}  // namespace
