// Reduced motion on the machine screen, and the flash limit measured on rendered frames:
// with or without it, nothing flashes more than three times a second over a quarter of the window.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "flash_meter.h"
#include "machine/win_show.h"
#include "machine_rig.h"
#include "platform/sdl/frame_png.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

using platform::headless::FrameImage;

constexpr std::uint32_t kBlack = 0x000000ff, kWhite = 0xffffffff;

// A frame whose left `share` of the width shows `left`, the rest mid grey.
FrameImage split(double share, std::uint32_t left) {
  FrameImage frame{64, 36, std::vector<std::uint32_t>(64 * 36, 0x808080ff)};
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < static_cast<int>(share * frame.width); ++x)
      frame.pixels[static_cast<std::size_t>(y * frame.width + x)] = left;
  return frame;
}

TEST(FlashMeter, CountsFlashesInAnySecondOverTheShareOfTheWindowTheyCover) {
  struct Case {
    double hz;
    double share;
    std::uint32_t dark, light;
    bool over;
  };
  const Case cases[] = {
      {4, 0.5, kBlack, kWhite, true},           // four flashes a second on half the window
      {2.5, 0.5, kBlack, kWhite, false},        // under three a second
      {4, 0.2, kBlack, kWhite, false},          // too small a part of the window
      {4, 0.5, 0xc8c8c8ff, kWhite, true},       // light grey is still the darker side below 0.8
      {4, 0.5, 0xecececff, kWhite, false},      // both sides bright: no flash
      {8, 0.5, 0x303030ff, 0x383838ff, false},  // too small a change to be seen as one
  };
  for (const Case& c : cases) {
    test_support::FlashMeter meter(2);
    for (int frame = 0; frame < 180; ++frame) {
      const double t = frame / 60.0;
      const bool lit = static_cast<int>(std::floor(t * c.hz * 2)) % 2 == 1;
      meter.add(split(c.share, lit ? c.light : c.dark), t);
    }
    const std::string what = fmt::format("{} Hz over {} of the window", c.hz, c.share);
    EXPECT_EQ(meter.worstShare() > 0.25, c.over) << what << ": worst " << meter.worstShare();
    if (c.hz >= 4 && c.dark == kBlack) {
      EXPECT_NEAR(meter.worstShare(), c.share, 0.05) << what;
    }
  }
}

platform::Image& runningReel(MachineRig& rig, int reel) {
  return *rig.object(gp::kRunningReels).find(std::to_string(reel))->get<platform::Image>();
}

TEST(ReducedMotion, WinningCellsStayEnlargedAndTheRunningReelsStandStillOnTheSameTimingAndCredit) {
  double took[2] = {};
  std::uint32_t credit[2] = {};
  for (const bool reduced : {false, true}) {
    MachineRig rig;
    rig.settings.setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
    rig.start();
    rig.setLines(1);
    rig.spin({"01234", "33301", "56789"});
    const double pressed = rig.runtime().time();
    std::set<const platform::Sprite*> reelFrames;
    for (int frame = 0; frame < 20; ++frame) {  // the reels run for 0.4 s before the first stops
      reelFrames.insert(runningReel(rig, 4).sprite.get());
      rig.backend.step();
    }
    ASSERT_TRUE(rig.finishPresentation());
    took[reduced] = rig.runtime().time() - pressed;
    credit[reduced] = rig.slot().getCredit();

    const auto& large = rig.g().MidSpritesLarge[3];
    int changes = 0;  // of the three winning cells' sprites, frame to frame
    bool alwaysLarge = true;
    std::map<int, const platform::Sprite*> last;
    for (int cell : {5, 6, 7}) last[cell] = rig.cell(cell).sprite.get();
    for (int frame = 0; frame < 180; ++frame) {
      rig.backend.step();
      for (int cell : {5, 6, 7}) {
        changes += rig.cell(cell).sprite.get() != last[cell];
        last[cell] = rig.cell(cell).sprite.get();
        alwaysLarge = alwaysLarge && rig.cell(cell).sprite == large;
      }
    }
    const char* mode = reduced ? "reduced motion" : "full motion";
    if (reduced) {
      EXPECT_EQ(reelFrames.size(), 1u) << mode << ": a still blur";
      EXPECT_EQ(changes, 0) << mode;
      EXPECT_TRUE(alwaysLarge) << mode << ": every winning cell enlarged, all the time";
    } else {
      EXPECT_GT(reelFrames.size(), 3u) << mode << ": the reels turn";
      EXPECT_GE(changes, 5) << mode << ": each cell in turn, enlarged for half a second";
      EXPECT_FALSE(alwaysLarge) << mode;
    }
  }
  EXPECT_DOUBLE_EQ(took[0], took[1]) << "the presentation keeps every wait";
  EXPECT_EQ(credit[0], credit[1]);
}

TEST(ReducedMotion, TheChoiceAppliesWhenTheNextScreenLoadsWithoutARestart) {
  MachineRig rig;
  rig.start();
  EXPECT_FALSE(rig.runtime().reducedMotion());
  EXPECT_FLOAT_EQ(rig.runtime().textScale(), 1);
  ASSERT_TRUE(rig.controller().Choices().write(shell::kReducedMotionChoice, 1));
  ASSERT_TRUE(rig.controller().Choices().write(shell::kLargerTextChoice, 1));
  rig.enterMachine();
  EXPECT_TRUE(rig.runtime().reducedMotion());
  EXPECT_FLOAT_EQ(rig.runtime().textScale(), 1.25f);
  // A stored value that is not one of the choice's reads as off.
  rig.settings.setInt(shell::kReducedMotionChoice.key, 7);
  rig.controller().ApplyViewChoices();
  EXPECT_FALSE(rig.runtime().reducedMotion());
}

// The frames of a mega win at `shape`, from the spin press to three seconds after the count-up.
double worstFlashingShare(platform::ScreenSize shape, bool reduced, std::string& where) {
  MachineRig rig;
  rig.settings.setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
  rig.backend.setScreenSize(shape);
  rig.start();
  rig.setLines(1);
  rig.spin({"01234", "33333", "56789"});
  platform::headless::FrameRenderer renderer(rig.log);
  test_support::FlashMeter meter;
  const auto record = [&] {
    renderer.draw(rig.backend.drawList());
    meter.add(renderer.image(), rig.runtime().time());
    rig.backend.step();
  };
  while (rig.g().fastForward != 0 && rig.runtime().time() < 20) record();
  for (int frame = 0; frame < 180; ++frame) record();
  where = fmt::format("{}x{} {} at {:.2f} s of {} frames", shape.width, shape.height,
                      reduced ? "reduced motion" : "full motion", meter.worstAt(), meter.frames());
  return meter.worstShare();
}

TEST(FlashLimit, AMegaWinNeverFlashesMoreThanThreeTimesASecondOverAQuarterOfTheWindow) {
  for (const platform::ScreenSize shape : {platform::ScreenSize{640, 360}, platform::ScreenSize{360, 640}}) {
    for (const bool reduced : {false, true}) {
      std::string where;
      const double share = worstFlashingShare(shape, reduced, where);
      EXPECT_LE(share, 0.25) << where;
      std::printf("flashing share %.3f: %s\n", share, where.c_str());
    }
  }
}

}  // namespace
}  // namespace machine_test
