// The pick screens at every window shape: each sun and frog wholly inside the window,
// none overlapping another or the plates around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bonus_rig.h"
#include "names/names.h"
#include "platform/draw_list.h"

namespace {

using bonus_test::BonusRig;
using engine::SlotState;

// A box in window coordinates, kept so that x0 <= x1 and y0 <= y1. The name is the object's path,
// so a failed check can say which pick or plate it was about.
struct Rect {
  std::string name;
  float x0, y0, x1, y1;
};

Rect windowRect(platform::Runtime& runtime, const platform::SceneObject& object) {
  const platform::Affine world = object.worldTransform();
  const platform::Vec2 half = object.size * 0.5f;
  // The box starts inside out, minimum at the largest float and maximum at the lowest, so the
  // first corner replaces all four edges whatever its sign.
  Rect r{object.path(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
         std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  // All four corners go through the world and window transforms, because either may flip or turn
  // an axis. Taking the minimum and maximum afterwards gives an upright box in any case.
  for (const platform::Vec2 corner :
       {platform::Vec2{-half.x, -half.y}, platform::Vec2{half.x, -half.y}, platform::Vec2{-half.x, half.y}, half}) {
    const platform::Vec2 at = runtime.worldToScreen(world.apply(corner));
    r.x0 = std::min(r.x0, at.x);
    r.y0 = std::min(r.y0, at.y);
    r.x1 = std::max(r.x1, at.x);
    r.y1 = std::max(r.y1, at.y);
  }
  return r;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: with a.x1 = 100
// and b.x0 = 100, b.x0 < a.x1 is false.
bool overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class PickLayout : public ::testing::TestWithParam<platform::ScreenSize> {};

TEST_P(PickLayout, EveryPickInsideTheWindowAndClearOfTheRest) {
  const platform::ScreenSize shape = GetParam();
  for (const SlotState state : {SlotState::BONUS1, SlotState::BONUS2}) {
    SCOPED_TRACE(state == SlotState::BONUS1 ? "sun" : "frog");
    // A new rig for each state, so the frogs are measured on a screen that no sun round has
    // touched.
    BonusRig rig(shape);
    platform::SceneObject& screen = rig.openBonus(state);
    const platform::SceneObject& fit = *screen.find(names::kFit);
    const platform::SceneObject& picks =
        *fit.find(state == SlotState::BONUS1 ? names::pick::kSuns : names::pick::kFrogs);
    std::vector<Rect> controls;
    for (std::size_t i = 0; i < picks.childCount(); ++i) controls.push_back(windowRect(rig.runtime(), *picks.child(i)));
    std::vector<Rect> plates;
    for (const char* plate : {"TitlePlate", "PrizeText", "PrizePlate", "CreditPlate", "Hint", "OverCue"})
      plates.push_back(windowRect(rig.runtime(), *fit.find(plate)));

    // As floats these compare directly with the box edges. The longer one sets the smallest pick
    // allowed below: 128 pixels for 1280x720, 192 for 1080x1920.
    const auto w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Rect& c = controls[i];
      EXPECT_TRUE(c.x0 >= 0 && c.y0 >= 0 && c.x1 <= w && c.y1 <= h) << c.name;
      // Big enough to read and hit at a glance, upright too: a tenth of the window's long side.
      EXPECT_GE(std::min(c.x1 - c.x0, c.y1 - c.y0), 0.1f * std::max(w, h)) << c.name;
      // Starting at i + 1 tests each pair once and never a pick against itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlap(c, controls[j])) << c.name << " / " << controls[j].name;
      for (const Rect& p : plates) EXPECT_FALSE(overlap(c, p)) << c.name << " / " << p.name;
    }
    // The plates must stay in the window too, but are not compared with each other, so two plates
    // may overlap without failing here.
    for (const Rect& p : plates) EXPECT_TRUE(p.x0 >= 0 && p.y0 >= 0 && p.x1 <= w && p.y1 <= h) << p.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PickLayout,
                         ::testing::Values(platform::ScreenSize{1280, 720}, platform::ScreenSize{1024, 768},
                                           platform::ScreenSize{2340, 1080}, platform::ScreenSize{1080, 1920}),
                         [](const auto& shape) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // "x" in a name such as 1280x720.
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace

namespace {

// A phone turned upright mid-round: the suns go from two rows of six to four rows of three.
TEST(PickLayoutTurned, ARoundRearrangesWhenTheWindowTurns) {
  BonusRig rig({1920, 1080});
  platform::SceneObject& screen = rig.openBonus(SlotState::BONUS1);
  const platform::SceneObject& suns = *screen.find(names::kFit)->find(names::pick::kSuns);
  // Two suns count as one column when their world x is exactly equal; no tolerance is applied.
  const auto column = [&](const char* n) { return suns.find(n)->worldPosition().x; };
  EXPECT_NE(column("1"), column("4"));
  // In rows of six, sun 7 opens the second row under sun 1, while sun 4 is still in the first row.
  EXPECT_EQ(column("1"), column("7"));
  rig.backend().setScreenSize({1080, 1920});
  // The positions are read after a frame has run at the new size, not straight after the size is
  // set.
  rig.backend().step();
  EXPECT_EQ(column("1"), column("4"));
  // This holds in both arrangements, as 7 opens a row of six and a row of three alike. The change
  // itself shows in sun 4, which now opens the second row.
  EXPECT_EQ(column("1"), column("7"));
  // Without this check, all suns piled into a single column would satisfy the two equalities
  // above.
  EXPECT_NE(column("1"), column("2"));
  rig.backend().setScreenSize({1920, 1080});
  rig.backend().step();
  EXPECT_NE(column("1"), column("4"));
}

}  // namespace
