// What the window draws again when a draw list changes.
#include "platform/sdl/frame_damage.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

RectItem rect(PixelRect at, Color color = kWhite) { return RectItem{at, color}; }

// std::get throws for anything but a RectItem, so these lists may hold rects alone. The boxes keep
// the order of the items.
std::vector<PixelBox> boxes(const std::vector<DrawItem>& items) {
  std::vector<PixelBox> out;
  for (const DrawItem& item : items) out.push_back(boxAround(std::get<RectItem>(item).rect));
  return out;
}

// Each list travels with its own boxes, matched by index, so both must have the same length.
std::vector<PixelBox> damage(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after) {
  return damageBetween(before, boxes(before), after, boxes(after));
}

TEST(FrameDamageTest, SameListsDamageNothing) {
  const std::vector<DrawItem> items{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  EXPECT_TRUE(damage(items, items).empty());
}

TEST(FrameDamageTest, AChangedItemDamagesWhereItWasAndWhereItIs) {
  const std::vector<DrawItem> before{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  const std::vector<DrawItem> after{rect({0, 0, 100, 100}), rect({30.5f, 40, 5, 5})};
  // Edges are widened to whole pixels: 30.5 to 35.5 becomes 30 to 36. The old place is listed
  // before the new one, and the comparison depends on that order.
  EXPECT_EQ(damage(before, after), (std::vector<PixelBox>{{10, 10, 15, 15}, {30, 40, 36, 45}}));
}

TEST(FrameDamageTest, ATintChangeInPlaceDamagesOnlyThatItem) {
  const std::vector<DrawItem> before{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  const std::vector<DrawItem> after{rect({0, 0, 100, 100}), rect({10, 10, 5, 5}, kBlack)};
  // The old and the new box are the same here, so they come out as one.
  EXPECT_EQ(damage(before, after), (std::vector<PixelBox>{{10, 10, 15, 15}}));
}

TEST(FrameDamageTest, ItemsOnlyInOneListDamageTheirPlace) {
  const std::vector<DrawItem> shorter{rect({0, 0, 100, 100})};
  const std::vector<DrawItem> longer{rect({0, 0, 100, 100}), rect({60, 70, 10, 10})};
  EXPECT_EQ(damage(shorter, longer), (std::vector<PixelBox>{{60, 70, 70, 80}}));
  EXPECT_EQ(damage(longer, shorter), (std::vector<PixelBox>{{60, 70, 70, 80}}));
}

// The flashing winning cell is raised over its neighbours: the items it passes stay in order.
TEST(FrameDamageTest, AnItemBroughtToTheFrontDamagesOnlyItsPlace) {
  // Cell 1 covers 80 to 140 by 10 to 70. Its enlarged form, 76 to 144 by 6 to 74, contains that,
  // which is why a single box is expected in both directions.
  const auto cell = [](int i) { return rect({80.0f * static_cast<float>(i), 10, 60, 60}); };
  const DrawItem backdrop = rect({0, 0, 400, 100}), strip = rect({0, 90, 400, 10});
  const std::vector<DrawItem> before{backdrop, cell(0), cell(1), cell(2), cell(3), cell(4), strip};
  // Cell 1, enlarged, the last of the cells.
  const std::vector<DrawItem> after{backdrop, cell(0), cell(2), cell(3), cell(4), rect({76, 6, 68, 68}), strip};
  EXPECT_EQ(damage(before, after), (std::vector<PixelBox>{{76, 6, 144, 74}}));
  EXPECT_EQ(damage(after, before), (std::vector<PixelBox>{{76, 6, 144, 74}}));
}

TEST(FrameDamageTest, InsertionsAndDeletionsAmongSharedItemsDamageOnlyThemselves) {
  const DrawItem a = rect({0, 0, 10, 10}), b = rect({20, 0, 10, 10}), c = rect({40, 0, 10, 10}),
                 d = rect({60, 0, 10, 10}), e = rect({80, 0, 10, 10});
  // b is gone and e is new. c moves from index 2 to 1 but is still recognised as shared, so its
  // place is not damaged.
  EXPECT_EQ(damage({a, b, c, d}, {a, c, e, d}), (std::vector<PixelBox>{{20, 0, 30, 10}, {80, 0, 90, 10}}));
  EXPECT_EQ(damage({}, {a, b}), (std::vector<PixelBox>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
  EXPECT_EQ(damage({a, b}, {}), (std::vector<PixelBox>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
}

TEST(FrameDamageTest, OverlappingDamageIsMergedIntoOneBox) {
  const std::vector<DrawItem> before{rect({0, 0, 10, 10}), rect({50, 50, 10, 10}), rect({8, 8, 10, 10})};
  const std::vector<DrawItem> after{rect({0, 0, 10, 10}, kBlack), rect({50, 50, 10, 10}, kBlack),
                                    rect({8, 8, 10, 10}, kBlack)};
  // The boxes 0 to 10 and 8 to 18 overlap and join as 0 to 18. The one at 50 touches neither and
  // stays apart, and the merged box is listed last.
  EXPECT_EQ(damage(before, after), (std::vector<PixelBox>{{50, 50, 60, 60}, {0, 0, 18, 18}}));
}

TEST(FrameDamageTest, TooManyBoxesBecomeOne) {
  std::vector<DrawItem> before(kMostDamageBoxes + 1, rect({0, 0, 10, 10}));
  std::vector<DrawItem> after(kMostDamageBoxes + 1, rect({0, 0, 10, 10}, kBlack));
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Steps of 20 leave gaps of 10 between the rects, so none merge by overlapping and the limit
    // on the count alone joins them. The last rect starts at 20 times the limit, and its width
    // adds the final 10.
    std::get<RectItem>(before[i]).rect.x = std::get<RectItem>(after[i]).rect.x = 20.0f * static_cast<float>(i);
  }
  EXPECT_EQ(damage(before, after), (std::vector<PixelBox>{{0, 0, 20 * static_cast<int>(kMostDamageBoxes) + 10, 10}}));
}

TEST(FrameDamageTest, ATurnedSpriteBoundsItsTurnedCorners) {
  // The bounds come from the rect, pivot and rotation, so no picture is needed.
  SpriteItem item{nullptr, {100, 100, 40, 20}};
  item.pivotX = 20;
  item.pivotY = 10;
  item.rotation = 90;
  // A quarter turn about the centre stands the 40 x 20 picture on end, plus the smoothing margin.
  EXPECT_EQ(spriteBounds(item), (PixelBox{108, 88, 132, 132}));
}

TEST(FrameDamageTest, AnInvisibleSpriteBoundsNothing) {
  SpriteItem item{nullptr, {100, 100, 40, 20}};
  item.tint = kWhite.withAlpha(0);
  EXPECT_TRUE(spriteBounds(item).empty());
}

TEST(FrameDamageTest, DamageIsClippedToTheWindow) {
  EXPECT_EQ((PixelBox{-5, -5, 50, 900}).clippedTo(40, 30), (PixelBox{0, 0, 40, 30}));
  // The box starts at 50, to the right of a window 40 wide, so nothing of it is left.
  EXPECT_TRUE((PixelBox{50, 0, 60, 10}).clippedTo(40, 30).empty());
}

}  // namespace
}  // namespace platform::sdl
