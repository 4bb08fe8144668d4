#pragma once
// Sprites rasterised to textures: SVG at the size they are drawn (so they stay
// crisp), PNG at their own size, captions composed in. A sprite that cannot be
// drawn is logged once by name and file and then shown as a placeholder.

#include <atomic>
#include <compare>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_cache.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/services/log.h"
#include "platform/sprite.h"

namespace platform::sdl {

// How big a vector sprite is rasterised for the size it is drawn at.
enum class RasterSizing {
  // Rounded up to a step of about 3 %: a sprite that scales smoothly is rasterised a few
  // dozen times, not every frame, and the GPU scales it the rest of the way.
  Stepped,
  // The whole pixels SDL's software renderer draws (it truncates): copied 1:1, so a draw
  // cut by a clip gives the same pixels as a whole one, and nothing is resampled.
  Exact,
};

RasterSizing rasterSizingFor(SDL_Renderer* renderer);
int rasterSize(float drawn, RasterSizing sizing = RasterSizing::Stepped);

// What a sprite's texture is cached by.
struct SpriteKey {
  const Sprite* sprite;
  int width;  // 0 x 0 for pictures used at their own size (PNG)
  int height;
  auto operator<=>(const SpriteKey&) const = default;
};
struct SpriteTexture {
  SpriteRef sprite;  // keeps the key's address from being reused while cached
  TexturePtr texture;
  bool opaque = false;
};

class SpriteCache : public KeptByFrame<SpriteKey, SpriteTexture> {
 public:
  // `store`, where given, keeps big rasters between runs.
  SpriteCache(SDL_Renderer* renderer, FontSet& fonts, Log& log, const RasterStore* store = nullptr)
      : renderer_(renderer), sizing_(rasterSizingFor(renderer)), store_(store), fonts_(fonts), log_(log) {}

  class Rasterising;

  // A sprite's texture; `opaque` when every one of its pixels is.
  struct Raster {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };

  // A null texture when the sprite cannot be drawn: draw the placeholder instead.
  Raster get(const SpriteRef& sprite, float drawnWidth, float drawnHeight);
  // Starts rasterising the vector sprites of `items` that `cached` lacks, side by side on a
  // few worker threads (a few at once: each holds the rasteriser's working memory). Needs no renderer: a window can
  // rasterise its first frame while its renderer starts.
  static Rasterising rasterise(const std::vector<DrawItem>& items, RasterSizing sizing, const RasterStore* store,
                               const SpriteCache* cached = nullptr);
  // Waits for the pictures and makes them textures.
  void adopt(Rasterising pictures);
  // So a screen's first frame is not drawn one picture at a time.
  void prepare(const std::vector<DrawItem>& items) { adopt(rasterise(items, sizing_, store_, this)); }

 private:
  using Key = SpriteKey;
  using Entry = SpriteTexture;

  static Key keyFor(const SpriteRef& sprite, float drawnWidth, float drawnHeight, RasterSizing sizing);
  struct Loaded {
    SurfacePtr picture;
    std::string error;  // why there is none: SDL's errors belong to the thread that made them
  };

 public:
  class Rasterising {
   public:
    Rasterising() = default;
    Rasterising(Rasterising&&) noexcept = default;
    Rasterising& operator=(Rasterising&&) noexcept = default;
    // Pictures dropped unadopted are waited for by no one: the workers stop at their next job.
    ~Rasterising() {
      if (queue_) queue_->stop = true;
    }

   private:
    friend class SpriteCache;
    struct Job {
      Key key;
      SpriteRef sprite;
      std::promise<Loaded> done;
    };
    // Shared with the workers, which take the jobs in turn.
    struct Queue {
      std::vector<Job> jobs;
      std::vector<std::future<Loaded>> loaded;  // one for each job
      std::atomic<std::size_t> next{0};
      std::atomic<bool> stop{false};
      std::optional<RasterStore> store;  // a copy: a worker may outlive the window that started it
    };
    std::shared_ptr<Queue> queue_;
  };
  // Looked at while pictures are awaited: once it says the game is quitting, nothing more is
  // rasterised and sprites not drawn yet are drawn as placeholders.
  void stopWhen(std::function<bool()> quitting) { quitting_ = std::move(quitting); }

 private:
  Entry makeEntry(const Key& key, const SpriteRef& sprite, Loaded loaded);
  // The picture alone (at exactly `width` x `height` where given, unless captions go on it):
  // safe on any thread. Captions need the font, on this one.
  static Loaded load(const Sprite& sprite, int width, int height, const RasterStore* store);
  // Captions composed in, then stretched to the key's size.
  SurfacePtr finish(const Key& key, const Sprite& sprite, SurfacePtr loaded);
  void drawCaption(SDL_Surface* target, const SpriteCaption& caption, float scale);
  void reportFailure(const Sprite& sprite, const char* why);

  std::function<bool()> quitting_;
  bool quit_ = false;
  SDL_Renderer* renderer_;
  RasterSizing sizing_;
  const RasterStore* store_;
  FontSet& fonts_;
  Log& log_;
  std::set<std::string> reported_;
};

}  // namespace platform::sdl
