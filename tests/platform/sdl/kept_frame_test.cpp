// Drawing only what changed must give the same picture as drawing the whole frame.
#include "platform/sdl/kept_frame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_libraries.h"
#include "platform/services/capture_log.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

SpriteRef svg(std::string name, const char* fill) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>") +
                "<circle cx='20' cy='20' r='18' fill='" + fill + "'/></svg>";
  sprite->width = 40;
  sprite->height = 40;
  return sprite;
}

TextItem text(std::string words, PixelRect rect) {
  TextItem item;
  item.text = std::move(words);
  item.fontSize = 20;
  item.rect = rect;
  item.outline = 2;
  return item;
}

DrawList listOf(std::vector<DrawItem> items) {
  DrawList list;
  list.items = std::move(items);
  list.screenWidth = kWidth;
  list.screenHeight = kHeight;
  return list;
}

// "" when the pictures match, else the box around the pixels that differ.
std::string differences(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  if (a.size() != b.size()) return "sizes differ";
  PixelBox box;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
    if (a[i] != b[i]) box.add({x, y, x + 1, y + 1});
  }
  return box.empty() ? ""
                     : fmt::format("pixels differ in x {}..{}, y {}..{}", box.left, box.right, box.top, box.bottom);
}

class KeptFrameTest : public ::testing::Test {
 protected:
  // The picture after `first` then `second`, and `second` drawn whole on a fresh frame.
  std::pair<std::vector<Uint32>, std::vector<Uint32>> changedAndWhole(const DrawList& first, const DrawList& second) {
    KeptFrame kept(renderer_.get(), drawer_);
    kept.draw(first, true);
    kept.draw(second, false);
    KeptFrame fresh(renderer_.get(), drawer_);
    fresh.draw(second, true);
    return {kept.pixels(), fresh.pixels()};
  }

  CaptureLog log_;
  SdlLibraries libraries_{0};
  FontSet fonts_{fontFilesBesideBinary()};
  SurfacePtr surface_{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
  DrawListRenderer drawer_{renderer_.get(), fonts_, log_};
};

// A backdrop drawn at a fractional size is cut by every damaged area: its pixels there must be
// the ones a whole draw gives (SDL's software renderer resamples a scaled picture cut by a clip).
TEST_F(KeptFrameTest, ChangedItemsRedrawnInPlaceMatchAWholeRedraw) {
  const SpriteRef ball = svg("ball", "#e0c020");
  auto stripes = std::make_shared<Sprite>();
  stripes->name = "stripes";
  stripes->svg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='36' viewBox='0 0 64 36'>";
  for (int x = 0; x < 64; x += 2)
    stripes->svg += fmt::format("<rect x='{}' y='{}' width='1' height='30' fill='#f0e0a0'/>", x, x % 6);
  stripes->svg += "</svg>";
  stripes->width = 64;
  stripes->height = 36;
  const SpriteItem backdrop{stripes, {3.5f, 3.25f, 301.6f, 170.3f}};
  SpriteItem turned{ball, {150.5f, 60.25f, 40, 40}, 30, 20, 20};
  SpriteItem moved = turned;
  moved.dest.x = 170.75f;
  moved.rotation = 75;
  moved.tint = Color{1, 0.5f, 0.5f, 0.8f};
  const DrawList first =
      listOf({backdrop, turned, text("WIN 40", {20, 20, 120, 30}), RectItem{{100, 100, 60, 30}, Color{1, 0, 0, 0.5f}}});
  const DrawList second = listOf({backdrop, moved, text("WIN 400", {20, 20, 120, 30})});
  const auto [changed, whole] = changedAndWhole(first, second);
  ASSERT_EQ(changed.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_EQ(differences(changed, whole), "");
  const auto [back1, back2] = changedAndWhole(second, first);
  EXPECT_EQ(differences(back1, back2), "");
}

TEST_F(KeptFrameTest, AnItemRaisedOverItsNeighboursRedrawsAsAWholeFrameDoes) {
  const SpriteRef red = svg("red", "#d02020"), green = svg("green", "#20b040"), gold = svg("gold", "#e0c020");
  const RectItem backdrop{{0, 0, kWidth, kHeight}, Color{0.1f, 0.3f, 0.6f, 1}};
  const SpriteItem left{red, {100, 60, 40, 40}}, right{green, {130, 60, 40, 40}}, far{gold, {240, 100, 40, 40}};
  SpriteItem raised{red, {96, 56, 48, 48}};
  const DrawList first = listOf({backdrop, left, right, far});
  const DrawList second = listOf({backdrop, right, raised, far});
  const auto [changed, whole] = changedAndWhole(first, second);
  EXPECT_EQ(differences(changed, whole), "");
  const auto [back1, back2] = changedAndWhole(second, first);
  EXPECT_EQ(differences(back1, back2), "");
}

TEST_F(KeptFrameTest, AnUnchangedListKeepsThePicture) {
  const DrawList list = listOf({RectItem{{10, 10, 50, 50}, Color{0, 1, 0, 1}}, text("idle", {80, 80, 100, 30})});
  const auto [changed, whole] = changedAndWhole(list, list);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(differences(changed, whole), "");
}

// Items under an opaque picture are not drawn where it covers them; they must still show
// wherever it does not: outside it, and through it when it is faded.
TEST_F(KeptFrameTest, ItemsUnderAnOpaquePictureShowWhereverItDoesNotCoverThem) {
  auto square = std::make_shared<Sprite>();
  square->name = "square";
  square->svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
      "<rect width='40' height='20' fill='#2040c0'/></svg>";
  square->width = 40;
  square->height = 20;
  const RectItem red{{0, 0, kWidth, kHeight}, Color{1, 0, 0, 1}};
  SpriteItem cover{square, {20.5f, 20.5f, 280.6f, 140.3f}};  // drawn squashed and at a fraction
  SpriteItem faded = cover;
  faded.tint = kWhite.withAlpha(0.5f);
  const SpriteItem ball{svg("ball", "#e0c020"), {140, 70, 40, 40}};
  const struct {
    DrawList list;
    bool seeThrough;
  } cases[] = {
      {listOf({red, cover, ball}), false}, {listOf({red, faded, ball}), true}, {listOf({red, ball, faded}), true}};
  for (const auto& [list, seeThrough] : cases) {
    KeptFrame kept(renderer_.get(), drawer_);
    kept.draw(list, true);
    const std::vector<Uint32> shown = kept.pixels();
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * kWidth + x)]; };
    EXPECT_EQ(at(5, 5), 0xffff0000u) << "outside the picture";
    if (seeThrough) {
      EXPECT_NE(at(25, 25), 0xff2040c0u) << "the red under the faded picture shows through";
      EXPECT_NE(at(25, 25), 0xffff0000u);
    } else {
      EXPECT_EQ(at(25, 25), 0xff2040c0u);
    }
    EXPECT_NE(at(160, 90), 0xff2040c0u) << "the ball is over the picture, or shows through it";
  }
}

// A frame that redraws many small areas is still one frame to the caches: a picture missing
// from a few hundred such frames is kept, not rasterised again when it comes back.
TEST_F(KeptFrameTest, CachesCountFramesNotTheAreasAFrameRedraws) {
  const SpriteRef ball = svg("ball", "#e0c020");
  const SpriteItem shown{ball, {10, 10, 40, 40}};
  KeptFrame kept(renderer_.get(), drawer_, KeptFrame::Keeper::Output);
  kept.draw(listOf({shown}), true);
  for (int frame = 0; frame < 300; ++frame) {
    std::vector<DrawItem> dots;
    for (int i = 0; i < 12; ++i)
      dots.push_back(RectItem{{static_cast<float>(15 * i), static_cast<float>(100 + frame % 2 * 20), 4, 4}, kWhite});
    EXPECT_EQ(kept.draw(listOf(dots), false).size(), frame == 0 ? 13u : 24u) << "where each dot was and is";
  }
  EXPECT_EQ(drawer_.cachedSprites(), 1u) << "the ball's raster was dropped";
}

// A screen left behind: its pictures and texts are freed after the next screen's first frame,
// the ones both screens draw are kept.
TEST_F(KeptFrameTest, AfterANewScreensFirstFrameOnlyWhatItDrewStaysCached) {
  const SpriteRef ball = svg("ball", "#e0c020"), sun = svg("sun", "#f08020"), leaf = svg("leaf", "#20a040");
  KeptFrame kept(renderer_.get(), drawer_, KeptFrame::Keeper::Output);
  kept.draw(listOf({SpriteItem{ball, {10, 10, 40, 40}}, SpriteItem{leaf, {60, 10, 40, 40}},
                    text("Menu", {10, 100, 120, 30})}),
            true);
  ASSERT_EQ(drawer_.cachedSprites(), 2u);
  ASSERT_EQ(drawer_.cachedTexts(), 1u);
  kept.draw(listOf({SpriteItem{sun, {10, 10, 40, 40}}, SpriteItem{leaf, {60, 60, 40, 40}}}), true);
  EXPECT_EQ(drawer_.cachedSprites(), 3u) << "without being told, the last screen's pictures linger";
  drawer_.keepOnlyLastFrame();
  EXPECT_EQ(drawer_.cachedSprites(), 2u) << "the sun and the leaf";
  EXPECT_EQ(drawer_.cachedTexts(), 0u);
  const std::vector<Uint32> before = kept.pixels();
  kept.draw(listOf({SpriteItem{sun, {10, 10, 40, 40}}, SpriteItem{leaf, {60, 60, 40, 40}}}), true);
  EXPECT_EQ(differences(before, kept.pixels()), "") << "what stays is drawn the same";
}

// Where the output keeps its pixels, only what changed is drawn and given back to present.
TEST_F(KeptFrameTest, OnAnOutputThatKeepsItsPixelsOnlyTheChangedAreasAreDrawn) {
  const RectItem backdrop{{0, 0, kWidth, kHeight}, Color{0.1f, 0.3f, 0.6f, 1}};
  const RectItem dot{{10, 10, 8, 8}, Color{1, 1, 1, 1}};
  RectItem moved = dot;
  moved.rect.x = 200;
  KeptFrame kept(renderer_.get(), drawer_, KeptFrame::Keeper::Output);
  EXPECT_EQ(kept.draw(listOf({backdrop, dot}), true), (std::vector<PixelBox>{{0, 0, kWidth, kHeight}}));
  EXPECT_EQ(kept.draw(listOf({backdrop, moved}), false), (std::vector<PixelBox>{{9, 9, 19, 19}, {199, 9, 209, 19}}));
  EXPECT_TRUE(kept.draw(listOf({backdrop, moved}), false).empty());
  const std::vector<Uint32> changed = kept.pixels();  // the output itself: read before it is drawn again
  KeptFrame fresh(renderer_.get(), drawer_, KeptFrame::Keeper::Output);
  fresh.draw(listOf({backdrop, moved}), true);
  EXPECT_EQ(differences(changed, fresh.pixels()), "");
}

}  // namespace
}  // namespace platform::sdl
