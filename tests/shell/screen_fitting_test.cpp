// Fitting to the window: the screen ratio, the height and width resizers, the fitted
// group and its covering backdrop, again on every resize, never a division by zero.

#include "shell/screen_fitting.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/scene_object.h"
#include "platform/sprite_display.h"
#include "shell/fit_to_window.h"
#include "shell/portrait_layout.h"

namespace shell {
namespace {

using platform::ScreenSize;
using platform::Vec2;
using platform::headless::HeadlessBackend;

// The result is a shared pointer to a const copy of the local sprite, so it outlives this call and
// several displays can hold it. Sizes are in sprite pixels; the tests count 45 of them to a world
// unit.
platform::SpriteRef spriteOf(float width, float height) {
  platform::Sprite sprite;
  sprite.name = "Test";
  sprite.width = width;
  sprite.height = height;
  return std::make_shared<const platform::Sprite>(sprite);
}

TEST(ScreenRatio, StretchesByTheAspectWithinItsBoundsAndResetsTheOtherAxes) {
  struct Case {
    ScreenSize screen;
    float x;
  };
  // The expected x is the window's aspect divided by 16:9, then held between 0.64 and 1.15.
  // 1024x768 gives 1.333 / 1.778 = 0.75 and 1800x900 gives 2 / 1.778 = 1.125. 2000x900 would give
  // 1.25 and is cut to 1.15, and 1080x1920 would give about 0.32 and is raised to 0.64.
  for (const Case& c : std::vector<Case>{{{1280, 720}, 1},
                                         {{1920, 1080}, 1},
                                         {{1024, 768}, 0.75f},
                                         {{1800, 900}, 1.125f},
                                         {{2000, 900}, 1.15f},
                                         {{1080, 1920}, 0.64f}}) {
    HeadlessBackend backend(platform::headless::HeadlessConfig::sized(c.screen));
    auto& object = backend.runtime().createObject("Strip");
    // Starting from 2 on both axes shows that x is set outright, not multiplied into the old
    // scale, and that y is put back to 1.
    object.scale = {2, 2};
    object.add<ScreenRatio>();
    backend.step();
    EXPECT_FLOAT_EQ(object.scale.x, c.x) << c.screen.width << "x" << c.screen.height;
    EXPECT_FLOAT_EQ(object.scale.y, 1);
  }
}

TEST(Resizers, FillTheViewHeightOrWidth) {
  // At 16:9 the view is 10 units high and 10 * 16 / 9, about 17.8, units wide. The expected scales
  // below divide these two lengths by the size of each sprite.
  HeadlessBackend backend(platform::headless::HeadlessConfig::sized({1600, 900}));
  platform::Runtime& rt = backend.runtime();
  auto& tall = rt.createObject("Tall");
  tall.add<platform::SpriteDisplay>().sprite = spriteOf(450, 450);  // 10 units at 45 per unit
  auto& tallResize = tall.add<HeightResize>();
  auto& half = rt.createObject("Half");
  half.add<platform::SpriteDisplay>().sprite = spriteOf(225, 225);  // 5 units
  half.add<HeightResize>();
  auto& wide = rt.createObject("Wide");
  wide.add<platform::SpriteDisplay>().sprite = spriteOf(450, 100);
  wide.add<WidthResize>();
  backend.step();
  EXPECT_FLOAT_EQ(tall.scale.y, 1);
  EXPECT_FLOAT_EQ(half.scale.y, 2);
  EXPECT_FLOAT_EQ(half.scale.x, 1);
  // The sprite is 450 / 45 = 10 units wide, so filling 17.8 units takes 16 / 9. Its height of 100
  // pixels plays no part, because the y scale is reset to 1.
  EXPECT_FLOAT_EQ(wide.scale.x, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(wide.scale.y, 1);

  // The resizer is called directly, with no step between, so the scale must be right as soon as
  // the call returns. The ten-unit sprite already fills the height, which brings y from 3 back to
  // 1.
  tall.scale = {3, 3};
  tallResize.ResizeHeight();
  EXPECT_EQ(tall.scale, (Vec2{1, 1})) << "the other axis is set back to 1";
}

// A screen-ratio stretch, a sprite filling the width and a group fitted to the window, side by side.
struct Fits {
  // The objects belong to the backend's runtime, so these references must not be used after that
  // backend is gone.
  platform::SceneObject& ratio;
  platform::SceneObject& width;
  platform::SceneObject& group;
};

// No step is run here, so a test can add and configure further objects before the first step.
Fits addFits(platform::Runtime& rt) {
  auto& ratio = rt.createObject("Ratio");
  ratio.add<ScreenRatio>();
  auto& width = rt.createObject("Width");
  width.add<platform::SpriteDisplay>().sprite = spriteOf(450, 100);
  width.add<WidthResize>();
  auto& group = rt.createObject("Group");
  group.add<FitToWindow>();
  // The fields are filled by position and all have the same type: a changed order would still
  // compile and would hand the tests the wrong object.
  return {ratio, width, group};
}

TEST(Fitting, AnEmptyWindowOrSpriteOrNoSpriteLeavesTheScaleAsItWas) {
  HeadlessBackend backend(platform::headless::HeadlessConfig::sized({1280, 720}));
  platform::Runtime& rt = backend.runtime();
  const auto [ratio, width, group] = addFits(rt);
  // Two ways of having nothing to measure: a sprite of zero size, which would be the divisor of
  // the scale, and an object with no sprite display.
  auto& empty = rt.createObject("Empty");
  empty.add<platform::SpriteDisplay>().sprite = spriteOf(0, 0);
  empty.add<HeightResize>();
  auto& bare = rt.createObject("Bare");
  bare.add<WidthResize>();
  // A resizer that ran to its end would set its other axis to 1, so {3, 4} can survive only if
  // neither resizer wrote the scale.
  for (auto* object : {&empty, &bare}) object->scale = {3, 4};
  backend.step();
  for (auto* object : {&empty, &bare}) EXPECT_EQ(object->scale, (Vec2{3, 4})) << object->name();

  // These are copies. The bound names still refer to the live objects, so the values have to be
  // taken before the window changes.
  const Vec2 ratioBefore = ratio.scale, widthBefore = width.scale, groupBefore = group.scale;
  backend.setScreenSize({0, 0});  // minimised
  backend.step();
  EXPECT_EQ(ratio.scale, ratioBefore);
  EXPECT_EQ(width.scale, widthBefore);
  EXPECT_EQ(group.scale, groupBefore);
}

TEST(Fitting, EveryFitRunsAgainWhenTheWindowChangesSize) {
  HeadlessBackend backend(platform::headless::HeadlessConfig::sized({1280, 720}));
  platform::Runtime& rt = backend.runtime();
  // The const covers only the returned struct. Its members are references, so the scales read
  // below are the live ones after each step.
  const auto [ratio, width, group] = addFits(rt);
  auto& backdrop = rt.createObject("Backdrop");
  auto& cover = backdrop.add<FitToWindow>();
  cover.mode = FitToWindow::Mode::Cover;
  // Cover takes the larger of the two ratios, where the group's fit takes the smaller. At 1280x720
  // the canvas shows 800x450, so the backdrop's ratios are 800 / 1000 = 0.8 and 450 / 450 = 1, and
  // 1 wins.
  cover.workArea = {1000, 450};
  backend.step();
  EXPECT_FLOAT_EQ(ratio.scale.x, 1);
  EXPECT_FLOAT_EQ(group.scale.x, 1);
  EXPECT_FLOAT_EQ(backdrop.scale.x, 1);

  backend.setScreenSize({1024, 768});  // 4:3: the group shrinks to the 600 visible pixels
  backend.step();
  EXPECT_FLOAT_EQ(ratio.scale.x, 0.75f);
  // The view is now 10 * 4 / 3, about 13.3, units wide and the sprite still 10, so it has to grow
  // although the window has become narrower.
  EXPECT_FLOAT_EQ(width.scale.x, 4.0f / 3.0f);
  // The group keeps the default 800x450 area: 600 / 800 = 0.75 is smaller than 450 / 450 = 1, so
  // the width governs, and both axes take the same scale to keep its proportions.
  EXPECT_FLOAT_EQ(group.scale.x, 0.75f);
  EXPECT_FLOAT_EQ(group.scale.y, 0.75f);
  EXPECT_FLOAT_EQ(backdrop.scale.x, 1) << "still covers by height";

  backend.setScreenSize({2520, 1080});  // 21:9: 1050 visible pixels
  backend.step();
  // Here the height governs: 1050 / 800 is about 1.31, but 450 / 450 = 1 is the smaller ratio. The
  // backdrop goes the other way, since 1050 / 1000 = 1.05 is the larger of its two.
  EXPECT_FLOAT_EQ(group.scale.x, 1);
  EXPECT_FLOAT_EQ(backdrop.scale.x, 1.05f) << "grows to cover the sides";
  EXPECT_FLOAT_EQ(backdrop.scale.y, 1.05f);
}

// A fitted group with its upright arrangement, on a landscape window.
class PortraitLayoutTest : public ::testing::Test {
 protected:
  // The members are built in the order written, and each one needs those above it: the group comes
  // from the backend's runtime, and both components are added to the group.
  HeadlessBackend backend{platform::headless::HeadlessConfig::sized({1280, 720})};
  platform::SceneObject& group = backend.runtime().createObject("Group");
  FitToWindow& fit = group.add<FitToWindow>();
  PortraitLayout& upright = group.add<PortraitLayout>();
};

TEST_F(PortraitLayoutTest, RearrangesTheGroupWhenThePhoneTurnsUprightAndBackWhenItTurnsAgain) {
  upright.workArea = {400, 700};
  auto& child = group.createChild("Play");
  child.position = {100, -50};
  // The position and scale given here are for the upright window only. While the window is
  // landscape the child keeps its own, as the first step checks.
  upright.place(child, {0, -150}, 0.5f);
  backend.step();
  EXPECT_EQ(child.position, (Vec2{100, -50}));
  EXPECT_FLOAT_EQ(group.scale.x, 1);

  backend.setScreenSize({1080, 1920});  // 253 canvas pixels across
  backend.step();
  EXPECT_EQ(child.position, (Vec2{0, -150}));
  EXPECT_EQ(child.scale, (Vec2{0.5f, 0.5f}));
  // The canvas is 450 * 1080 / 1920 = 253.1 pixels wide, so the width ratio is 253.1 / 400 =
  // 0.633. The height ratio, 450 / 700 = 0.643, is larger, and so the width decides.
  EXPECT_FLOAT_EQ(group.scale.x, 450.0f * 1080 / 1920 / 400);

  backend.setScreenSize({1280, 720});
  backend.step();
  // Turning back only works if the landscape position and scale were kept when the upright ones
  // were applied.
  EXPECT_EQ(child.position, (Vec2{100, -50}));
  EXPECT_EQ(child.scale, (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(group.scale.x, 1);
}

TEST_F(PortraitLayoutTest, FitsTheUprightAreaByHeightOnAnUprightWindowNearlySquareAndHidesLandscapeArt) {
  auto& board = group.createChild("Board");
  upright.landscapeOnly(board);
  auto& piece = group.createChild("Piece");
  piece.scale = {2, 2};
  // The scale argument is left out here, unlike in the test above, so the piece's own {2, 2} must
  // come through the turn unchanged.
  upright.place(piece, {0, 300});
  backend.step();
  EXPECT_TRUE(board.activeSelf());

  // The upright area is left at its default in this test. A window only slightly higher than wide
  // already counts as upright, and 450 / 800 = 0.5625 is then the scale by height.
  backend.setScreenSize({900, 1000});  // 405 canvas pixels across: the 800 high area governs
  backend.step();
  EXPECT_FLOAT_EQ(group.scale.x, 450.0f / 800);
  EXPECT_FALSE(board.activeSelf());
  EXPECT_EQ(piece.position, (Vec2{0, 300}));
  EXPECT_EQ(piece.scale, (Vec2{2, 2})) << "no portrait scale: its own is left alone";

  backend.setScreenSize({1280, 720});
  backend.step();
  // The upright arrangement works through the fit component on the same object, so the landscape
  // work area must be back in place after the turn or the group would keep the wrong scale.
  EXPECT_EQ(fit.workArea, (Vec2{800, 450})) << "the fit's own area again";
  EXPECT_FLOAT_EQ(group.scale.x, 1);
  EXPECT_TRUE(board.activeSelf());
}

}  // namespace
}  // namespace shell
