// What the window draws again when a draw list changes.
#include "platform/sdl/frame_damage.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

RectItem rect(PixelRect at, Color color = kWhite) { return RectItem{at, color}; }

std::vector<PixelBox> boxes(const std::vector<DrawItem>& items) {
  std::vector<PixelBox> out;
  for (const DrawItem& item : items) out.push_back(boxAround(std::get<RectItem>(item).rect));
  return out;
}

PixelBox damage(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after) {
  return damageBetween(before, boxes(before), after, boxes(after));
}

TEST(FrameDamageTest, SameListsDamageNothing) {
  const std::vector<DrawItem> items{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  EXPECT_TRUE(damage(items, items).empty());
}

TEST(FrameDamageTest, AChangedItemDamagesWhereItWasAndWhereItIs) {
  const std::vector<DrawItem> before{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  const std::vector<DrawItem> after{rect({0, 0, 100, 100}), rect({30.5f, 40, 5, 5})};
  EXPECT_EQ(damage(before, after), (PixelBox{10, 10, 36, 45}));
}

TEST(FrameDamageTest, ATintChangeInPlaceDamagesOnlyThatItem) {
  const std::vector<DrawItem> before{rect({0, 0, 100, 100}), rect({10, 10, 5, 5})};
  const std::vector<DrawItem> after{rect({0, 0, 100, 100}), rect({10, 10, 5, 5}, kBlack)};
  EXPECT_EQ(damage(before, after), (PixelBox{10, 10, 15, 15}));
}

TEST(FrameDamageTest, ItemsOnlyInOneListDamageTheirPlace) {
  const std::vector<DrawItem> shorter{rect({0, 0, 100, 100})};
  const std::vector<DrawItem> longer{rect({0, 0, 100, 100}), rect({60, 70, 10, 10})};
  EXPECT_EQ(damage(shorter, longer), (PixelBox{60, 70, 70, 80}));
  EXPECT_EQ(damage(longer, shorter), (PixelBox{60, 70, 70, 80}));
}

TEST(FrameDamageTest, ATurnedSpriteBoundsItsTurnedCorners) {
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
  EXPECT_TRUE((PixelBox{50, 0, 60, 10}).clippedTo(40, 30).empty());
}

}  // namespace
}  // namespace platform::sdl
