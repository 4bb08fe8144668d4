// The picture cache when the game is quitting: a wait for pictures ends at once, and nothing
// more is rasterised for a frame no one will see.
#include "platform/sdl/sprite_cache.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>

#include "platform/sdl/font_files.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/services/capture_log.h"

namespace platform::sdl {
namespace {

SpriteRef square(int n) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = fmt::format("square {}", n);
  sprite->svg = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>"
      "<rect width='40' height='40' fill='#{:06x}'/></svg>",
      n * 4099);
  sprite->width = 40;
  sprite->height = 40;
  return sprite;
}

TEST(SpriteCache, AQuitEndsTheWaitForPicturesAndLeavesTheRestAsPlaceholders) {
  SdlLibraries libraries{0};
  FontSet fonts{gameFontFiles()};
  CaptureLog log;
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(renderer);
  std::vector<DrawItem> items;
  std::vector<SpriteRef> sprites;
  for (int n = 0; n < 64; ++n) {
    sprites.push_back(square(n));
    items.push_back(SpriteItem{sprites.back(), {0, 0, 40, 40}});
  }
  for (const bool quitting : {false, true}) {
    SCOPED_TRACE(quitting ? "quitting" : "playing on");
    SpriteCache cache(renderer.get(), fonts, log);
    std::atomic<int> looks{0};
    cache.stopWhen([&] {
      ++looks;
      return quitting;
    });
    cache.prepare(items);
    // Playing on, every picture is there; quitting, the first look ends the wait, and every
    // picture is a placeholder, never rasterised.
    int drawn = 0;
    for (const SpriteRef& sprite : sprites) drawn += cache.get(sprite, 40, 40).texture != nullptr;
    EXPECT_EQ(drawn, quitting ? 0 : 64);
    EXPECT_EQ(cache.size(), quitting ? 0u : 64u);
    if (quitting) {
      EXPECT_EQ(looks, 1) << "asked once, and not again";
    }
    cache.prepare(items);
    EXPECT_EQ(cache.size(), quitting ? 0u : 64u);
  }
}

}  // namespace
}  // namespace platform::sdl
