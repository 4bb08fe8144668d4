// A spin's suspense on the machine: a reel that can still complete a bonus row spins on in a
// glowing frame over the tension, and lands with a sting or a soft fall; a fast stop skips it.

#include <gtest/gtest.h>

#include "machine/suspense_show.h"
#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

using platform::headless::AudioAction;

// Two jaguars (icon 5) on the middle line, the third missed on reel 2.
constexpr Rows kTwoJaguars = {"01234", "55012", "67801"};
// No icon appears twice on the middle line, so no reel has a bonus row left to complete.
constexpr Rows kNothingToChase = {"01234", "56789", "01234"};

// What one spin left in the audio log. The suspense clips keep the order they were played in, so
// comparing the list also checks that the rise comes before the miss.
struct Heard {
  std::vector<double> stops;  // the reel stops, in game time
  std::vector<std::string> suspense;
  int triggerNotes = 0;
};

// Reads the whole log from its beginning, so each case needs its own rig with a single spin. Reel
// stops and notes are told apart by clip name; the suspense sounds are whatever was played on
// their own channel, so an unexpected clip there fails the comparison too.
Heard heard(MachineRig& rig) {
  Heard h;
  shell::GameManager& gm = rig.controller();
  for (const auto& e : rig.backend.recordedAudio().events()) {
    if (e.action == AudioAction::OneShot && e.clip == "stopSpinningClip") h.stops.push_back(e.time);
    if (e.action == AudioAction::OneShot && e.clip == "triggerNote") ++h.triggerNotes;
    if (e.action == AudioAction::Play && e.channel == gm.SuspenseSounds->id()) h.suspense.push_back(e.clip);
  }
  return h;
}

TEST(Suspense, AReelThatCanCompleteABonusRowSpinsOnInAGlowingFrame) {
  struct Case {
    const char* what;
    Rows rows;
    shell::SpinSpeed speed;
    bool fastStop;
    double extra;  // the wait before reel 2 beyond the usual one
    std::vector<std::string> suspense;
  };
  // The extra wait shrinks with the spin speed: 0.75 s at normal, 0.75 * 0.55 = 0.4125 s at quick.
  // The third case has the rows of the first, so only the fast stop can account for its missing
  // wait, frame and sounds.
  const Case cases[] = {
      {"two jaguars", kTwoJaguars, shell::SpinSpeed::kNormal, false, 0.75, {"suspenseRise", "suspenseMiss"}},
      {"at quick", kTwoJaguars, shell::SpinSpeed::kQuick, false, 0.75 * 0.55, {"suspenseRise", "suspenseMiss"}},
      {"stopped fast", kTwoJaguars, shell::SpinSpeed::kNormal, true, 0, {}},
      {"nothing to chase", kNothingToChase, shell::SpinSpeed::kNormal, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineRig rig;
    rig.settings.setInt(shell::kSpinSpeedChoice.key, static_cast<std::int32_t>(c.speed));
    rig.start();
    rig.setLines(1);
    rig.setBet(1);
    rig.spin(c.rows);
    platform::SceneObject& glow = *rig.object(gp::kSuspense).find("2");
    bool glowed = false;
    // The spin control pressed again, one frame into the spin, is the fast stop.
    if (c.fastStop) {
      rig.backend.step();
      ASSERT_TRUE(rig.backend.press(gp::kSpin));
    }
    // The frame is gone by the time the spin is over, so it is sampled along the way and the flag,
    // once set, stays set.
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          glowed = glowed || glow.activeSelf();
          return rig.g().fastForward == 0;
        },
        10));
    const Heard h = heard(rig);
    ASSERT_EQ(h.stops.size(), 5u);
    // The gap between the first two reels serves as the measure, since neither waits for anything.
    // Comparing against it keeps the check independent of the actual reel timing at each speed.
    const double usual = h.stops[1] - h.stops[0];
    EXPECT_NEAR(h.stops[2] - h.stops[1] - usual, c.extra, 0.02);
    EXPECT_NEAR(h.stops[4] - h.stops[3], usual, 0.02) << "reel 4 has nothing left to wait for";
    EXPECT_EQ(glowed, c.extra > 0);
    EXPECT_FALSE(glow.activeSelf()) << "the frame goes when the reel lands";
    EXPECT_EQ(h.suspense, c.suspense);
    // The note belongs to the second jaguar landing and not to the chase, so the fast stop, which
    // drops the suspense sounds, still has it once.
    EXPECT_EQ(h.triggerNotes, c.rows == kTwoJaguars ? 1 : 0) << "the second jaguar's note";
  }
}

TEST(Suspense, ReducedMotionKeepsTheFrameStill) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    MachineRig rig;
    rig.settings.setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
    rig.start();
    rig.setLines(1);
    rig.setBet(1);
    rig.spin(kTwoJaguars);
    platform::SceneObject& glow = *rig.object(gp::kSuspense).find("2");
    // Alpha starts at its full value and is sampled only while the frame is lit; a still frame
    // must leave it at exactly 1.
    float lowest = 1;
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          if (glow.activeSelf()) lowest = std::min(lowest, glow.get<platform::Image>()->color.a);
          return rig.g().fastForward == 0;
        },
        10));
    if (reduced) {
      EXPECT_FLOAT_EQ(lowest, 1) << "still";
    } else {
      EXPECT_LT(lowest, 0.6) << "it pulses";
    }
  }
}

}  // namespace
}  // namespace machine_test
