// Drawing only what changed must give the same picture as drawing the whole frame.
#include "platform/sdl/kept_frame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/services/capture_log.h"
#include "platform/sdl/sdl_libraries.h"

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

}  // namespace
}  // namespace platform::sdl
