// What the machine starts on the controller's long-lived channels ends with the machine:
// left at any step of a spin's presentation, nothing it started plays on.

#include <gtest/gtest.h>

#include "machine_rig.h"

namespace machine_test {
namespace {

TEST(ScreenSound, LeavingTheMachineAtAnyStepOfAPresentationLeavesNothingPlaying) {
  struct Case {
    double leaveAfter;
    const char* step;
    bool spinLoop, coins;  // which is sounding when the machine is left: the spin loop, the coin run
  };
  // A 150-credit line win at bet 1: reels from 0.4 s, the coins on the sting's tail at about
  // 1.7 s, the count-up from about 2.5 s.
  const Case cases[] = {
      {0.1, "reels running", true, false},    {0.6, "reels stopping", false, false}, {1.5, "lines shown", false, false},
      {2.2, "before the count", false, true}, {2.55, "counting up", false, true},
  };
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    rig.setLines(1);
    rig.setBet(1);
    rig.spin({"01234", "33333", "56789"});
    rig.backend.advance(c.leaveAfter);
    shell::GameManager& gm = rig.controller();
    ASSERT_EQ(gm.spinPlayer->isPlaying(), c.spinLoop) << c.step;
    ASSERT_EQ(rig.backend.recordedAudio().played(gm.CoinRun->id()).size(), c.coins ? 1u : 0u) << c.step;
    rig.runtime().loadScreen(names::kPrizeList);  // a screen that plays nothing of its own
    rig.backend.step();
    rig.backend.advance(0.05);  // past the 30 ms fade
    EXPECT_FALSE(gm.spinPlayer->isPlaying()) << c.step;
    EXPECT_FALSE(gm.collectCoins->isPlaying()) << c.step;
    rig.backend.advance(0.6);  // the last reel stop has rung out, the machine's song faded
    EXPECT_EQ(rig.backend.recordedAudio().soundingCount(), 0u) << "left while " << c.step;
  }
}

}  // namespace
}  // namespace machine_test
