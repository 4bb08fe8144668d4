// The machine screen at every window shape: each control inside the window and clear of
// the others, the reels on the background's reel glass, and a re-fit when the window changes.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "layout/gameplay_upright.h"
#include "machine_rig.h"
#include "platform/button.h"

namespace machine_test {
namespace {

struct Rect {
  float x0, y0, x1, y1;
  bool inside(const Rect& outer) const {
    return x0 >= outer.x0 - 0.5f && y0 >= outer.y0 - 0.5f && x1 <= outer.x1 + 0.5f && y1 <= outer.y1 + 0.5f;
  }
  bool overlaps(const Rect& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
};

Rect onScreen(platform::Runtime& runtime, const platform::SceneObject& object) {
  const platform::Affine world = object.worldTransform();
  const platform::Vec2 half = object.size * 0.5f;
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const platform::Vec2 corner :
       {platform::Vec2{-half.x, -half.y}, platform::Vec2{half.x, -half.y}, platform::Vec2{-half.x, half.y}, half}) {
    const platform::Vec2 at = runtime.worldToScreen(world.apply(corner));
    r = {std::min(r.x0, at.x), std::min(r.y0, at.y), std::max(r.x1, at.x), std::max(r.y1, at.y)};
  }
  return r;
}

void expectFitted(MachineRig& rig, platform::ScreenSize shape) {
  const Rect window{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
  const std::string_view controls[] = {gp::kSpin, gp::kLineButton,      gp::kBetButton,     gp::kMaxBet,
                                       gp::kBack, gp::kPrizeListButton, gp::kSettingsButton};
  std::vector<Rect> rects;
  for (std::string_view control : controls) {
    rects.push_back(onScreen(rig.runtime(), rig.object(control)));
    EXPECT_TRUE(rects.back().inside(window)) << control << " at " << shape.width << "x" << shape.height;
  }
  for (std::size_t a = 0; a < rects.size(); ++a)
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].overlaps(rects[b])) << controls[a] << " and " << controls[b];
  // Labels a player reads lie inside the window too, and a plate's number inside its plate.
  for (std::string_view label : {gp::kCredit, gp::kPaid, gp::kPrize, gp::kLinesText, gp::kBetText, gp::kStakeText,
                                 gp::kJackpots[0], gp::kJackpots[1], gp::kJackpots[2], gp::kSenaPrize})
    EXPECT_TRUE(onScreen(rig.runtime(), rig.object(label)).inside(window)) << label;
  for (std::string_view label : {gp::kCredit, gp::kPaid, gp::kPrize, gp::kLinesText, gp::kBetText, gp::kStakeText,
                                 gp::kJackpots[0], gp::kJackpots[1], gp::kJackpots[2]}) {
    const platform::SceneObject& value = rig.object(label);
    EXPECT_TRUE(onScreen(rig.runtime(), value).inside(onScreen(rig.runtime(), *value.parent()))) << label;
  }

  // Cell 0 sits at the reel glass's top left cell: of the background (1000 wide, the glass at
  // 270, 96) on a landscape window, of the reel frame drawn apart (520 wide, the glass at 30, 32) upright.
  const bool upright = layout::UprightMachine::isUpright(shape);
  struct Glass {
    std::string_view art;
    float width, left, top;
  };
  const Glass art = upright ? Glass{gp::kReelFrame, 520, 30, 32} : Glass{gp::kBackground, 1000, 270, 96};
  const platform::SceneObject& drawn = *rig.runtime().find(art.art);
  EXPECT_TRUE(drawn.activeInHierarchy()) << art.art;
  const Rect glass = onScreen(rig.runtime(), drawn);
  const float unit = (glass.x1 - glass.x0) / art.width;
  const Rect cell = onScreen(rig.runtime(), rig.object(gp::kCells).find("0")->get<platform::Image>()->object());
  EXPECT_NEAR(cell.x0, glass.x0 + art.left * unit, 0.5f);
  EXPECT_NEAR(cell.y0, glass.y0 + art.top * unit, 0.5f);
}

TEST(Fitting, EveryShapeShowsEveryControlClearOfTheOthers) {
  const platform::ScreenSize shapes[] = {{1024, 768},  {1280, 720},  {2340, 1080}, {2560, 1080}, {1080, 1920},
                                         {1080, 2340}, {1170, 2532}, {768, 1024},  {1000, 1200}};
  for (const platform::ScreenSize shape : shapes) {
    MachineRig rig;
    rig.backend.setScreenSize(shape);
    rig.start();
    expectFitted(rig, shape);
  }
}

TEST(Fitting, RefitsWhenTheWindowChanges) {
  MachineRig rig;
  rig.start();
  for (const platform::ScreenSize shape :
       {platform::ScreenSize{1080, 1920}, platform::ScreenSize{1024, 768}, platform::ScreenSize{1600, 900}}) {
    rig.backend.setScreenSize(shape);
    rig.backend.step();
    expectFitted(rig, shape);
  }
}

// Upright, the machine is laid out for one hand: the reels with their line numbers across the
// width, the jackpots in a row above them with the bays between, the plates under them, the
// spin control the biggest and in the lower third, back and the prize list in the top corners.
TEST(Fitting, UprightTheReelsFillTheWidthAndTheSpinControlIsBigAndWithinAThumbsReach) {
  for (const platform::ScreenSize shape : {platform::ScreenSize{1080, 1920}, platform::ScreenSize{1080, 2340},
                                           platform::ScreenSize{1170, 2532}, platform::ScreenSize{768, 1024}}) {
    SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
    MachineRig rig;
    rig.backend.setScreenSize(shape);
    rig.start();
    platform::Runtime& rt = rig.runtime();
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const auto rect = [&](std::string_view path) { return onScreen(rt, rig.object(path)); };

    // The reels from the left line numbers to the right ones.
    const Rect first = rect(fmt::format("{}/0", gp::kLeafs)), last = rect(fmt::format("{}/24", gp::kLeafs));
    const Rect cells = rect(fmt::format("{}/0", gp::kCells));
    EXPECT_GE((last.x1 - first.x0) / w, 0.92f);
    EXPECT_TRUE(Rect(first.x0, cells.y0, last.x1, cells.y1).inside({0, 0, w, h}));

    const Rect spin = rect(gp::kSpin);
    EXPECT_GE((spin.x1 - spin.x0) / w, 0.22f);
    EXPECT_GE((spin.y0 + spin.y1) / 2, h * 2 / 3) << "the spin control in the lower third";
    const auto area = [](const Rect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };
    for (std::string_view control :
         {gp::kLineButton, gp::kBetButton, gp::kMaxBet, gp::kBack, gp::kPrizeListButton, gp::kSettingsButton})
      EXPECT_GT(area(spin), area(rect(control))) << control;

    const Rect back = rect(gp::kBack), prizes = rect(gp::kPrizeListButton);
    EXPECT_LT(back.x1, w / 2);
    EXPECT_GT(prizes.x0, w / 2);
    EXPECT_LT(std::max(back.y1, prizes.y1), h / 8) << "the top corners";

    // Top to bottom: the jackpots in a row, the bays, the reels, the plates, the controls.
    const Rect reels = rect(fmt::format("{}/0", gp::kCells));
    float jackpotsBottom = 0;
    for (std::string_view jackpot : {"Canvas/Fit/Jackpot1", "Canvas/Fit/Jackpot2", "Canvas/Fit/Jackpot3"}) {
      const Rect plate = rect(jackpot);
      jackpotsBottom = std::max(jackpotsBottom, plate.y1);
      EXPECT_GT(plate.y0, std::max(back.y0, prizes.y0)) << jackpot;
    }
    const Rect badLuck = rect(gp::kBadLuckBay), sena = rect(gp::kSenaBay);
    EXPECT_LT(badLuck.x1, sena.x0) << "side by side";
    EXPECT_GE(std::min(badLuck.y0, sena.y0), jackpotsBottom);
    EXPECT_LE(std::max(badLuck.y1, sena.y1), reels.y0);
    for (std::string_view plate : {"Canvas/Fit/CreditPlate", "Canvas/Fit/PaidPlate", "Canvas/Fit/PrizePlate"}) {
      EXPECT_GT(rect(plate).y0, rect(fmt::format("{}/10", gp::kCells)).y1) << plate;
      EXPECT_LT(rect(plate).y1, rect(gp::kLineButton).y0) << plate;
    }
  }
}

}  // namespace
}  // namespace machine_test
