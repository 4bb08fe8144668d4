#pragma once
// Sprites rasterised to textures: SVG at the size they are drawn (so they stay
// crisp), PNG at their own size, captions composed in. A sprite that cannot be
// drawn is logged once by name and file and then shown as a placeholder.

#include <compare>
#include <set>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sprite.h"

namespace platform::sdl {

// Raster size for a drawn size: rounded up to a step of about 3 %, so a sprite
// that scales smoothly is rasterised a few dozen times, not every frame.
int rasterSize(float drawn);

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, FontSet& fonts, Log& log)
      : renderer_(renderer), fonts_(fonts), log_(log), cache_(kKeepFrames) {}

  // nullptr when the sprite cannot be drawn: draw the placeholder instead.
  SDL_Texture* get(const SpriteRef& sprite, float drawnWidth, float drawnHeight);
  // Rasterises the vector sprites of `items` that are not cached yet side by side on
  // worker threads, so a screen's first frame is not drawn one picture at a time.
  void prepare(const std::vector<DrawItem>& items);
  void endFrame() { cache_.endFrame(); }
  void clear() { cache_.clear(); }
  std::size_t size() const { return cache_.size(); }

 private:
  static constexpr std::uint64_t kKeepFrames = 600;
  struct Key {
    const Sprite* sprite;
    int width;  // 0 x 0 for pictures used at their own size (PNG)
    int height;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    SpriteRef sprite;  // keeps the key's address from being reused while cached
    TexturePtr texture;
  };

  Key keyFor(const SpriteRef& sprite, float drawnWidth, float drawnHeight) const;
  struct Loaded {
    SurfacePtr picture;
    std::string error;  // why there is none: SDL's errors belong to the thread that made them
  };
  Entry makeEntry(const SpriteRef& sprite, Loaded loaded);
  // The picture alone: safe on any thread. Captions need the font, on this one.
  static Loaded load(const Sprite& sprite, int width, int height);
  SurfacePtr finish(const Sprite& sprite, SurfacePtr loaded);
  void drawCaption(SDL_Surface* target, const SpriteCaption& caption, float scale);
  void reportFailure(const Sprite& sprite, const char* why);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  Log& log_;
  FrameCache<Key, Entry> cache_;
  std::set<std::string> reported_;
};

}  // namespace platform::sdl
