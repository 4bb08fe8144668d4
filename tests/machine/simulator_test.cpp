// The in-game simulator that the spin control starts when the engine's switch is on.

#include <gmock/gmock.h>

#include <algorithm>

#include "machine_rig.h"

namespace machine_test {
namespace {

using ::testing::Contains;

TEST(Simulator, PlaysTo100000HandsWithBonusRoundsAndWritesItsStatistics) {
  MachineRig rig({.simulator = true});
  rig.start();
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  EXPECT_EQ(rig.g().fastForward, 0) << "no presentation";
  // The closing log line is the signal that the run is over, so the hand count is read only after
  // it; 600 bounds the wait.
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.logCount("SIMULATING END") == 1; }, 600));
  EXPECT_EQ(rig.slot().hands, 100000u);
  EXPECT_EQ(rig.slot().getState(), engine::SlotState::BET);
  EXPECT_EQ(rig.slot().getBet(), 6u);
  const auto lines = rig.logLines();
  const auto start = std::find(lines.begin(), lines.end(), "SIMULATING START. PLEASE WAIT!");
  ASSERT_NE(start, lines.end());
  EXPECT_EQ(*(start + 1), "LINES 25 BET 6");
  EXPECT_THAT(lines, Contains("HANDS 100000"));
  // The three counters are summed, so a single bonus round of one kind is enough to pass.
  EXPECT_GT(rig.slot().countBonus1 + rig.slot().countBonus4 + rig.slot().countBonus6, 0);
  EXPECT_EQ(lines.back(), "SIMULATING END");
}

TEST(Simulator, WithTheHandsAlreadyPlayedOnlyReports) {
  MachineRig rig({.simulator = true});
  rig.start();
  // Presetting the count to the simulator's own target of 100000 leaves no hand to play, so the
  // press goes straight to the report.
  rig.slot().hands = 100000;
  const std::uint32_t credit = rig.slot().getCredit();
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  const auto lines = rig.logLines();
  const auto start = std::find(lines.begin(), lines.end(), "SIMULATING START. PLEASE WAIT!");
  ASSERT_NE(start, lines.end());
  // The distance includes the start line itself: 2 + 12 + 1 = 15 lines, with nothing logged after
  // the end.
  EXPECT_EQ(lines.end() - start, 2 + 12 + 1) << "start lines, the statistics, the end";
  EXPECT_EQ(lines.back(), "SIMULATING END");
  EXPECT_EQ(rig.slot().getCredit(), credit);
}

}  // namespace
}  // namespace machine_test
