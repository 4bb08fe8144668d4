/*
 * Makes textures in two halves: load() produces a picture without the renderer or the fonts, so a
 * worker can run it, and makeEntry() adds captions and creates the texture on the calling thread.
 * get() runs both at once for a sprite the cache lacks, while rasterise() queues the first half on
 * detached threads and adopt() completes the second in job order. A sprite that fails is cached
 * with a null texture, so it is not loaded again while that entry stays. Once quit_ is set,
 * neither way adds entries.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <string_view>
#include <thread>

namespace platform::sdl {
namespace {

constexpr int kLargestRaster = 4096;
// Rasterising side by side is quick, but each worker holds the rasteriser's working memory.
constexpr std::size_t kMostRasterWorkers = 4;
constexpr std::chrono::milliseconds kQuitLookInterval{10};  // how often a wait for pictures looks for a quit

bool hasSvgExtension(const std::string& path) {
  // The length is unsigned, so for a shorter path the subtraction below would wrap round.
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// The SVG loader keeps the picture's aspect: stretched once when made rather than on every draw,
// the way the software renderer stretches a whole draw (one cut by a clip resamples differently).
SurfacePtr stretchedTo(SurfacePtr picture, int width, int height) {
  // Width 0 is the key of a picture used at its own size, which is left as it is.
  if (width <= 0 || (picture->w == width && picture->h == height)) return picture;
  SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!exact || SDL_SoftStretchLinear(picture.get(), nullptr, exact.get(), nullptr) != 0) return nullptr;
  return exact;
}

// Expects 32-bit ARGB8888, where alpha is the top byte. Rows are reached through the pitch, in
// bytes, since a row may be padded beyond its width.
bool isOpaque(const SDL_Surface& argb) {
  for (int y = 0; y < argb.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
    if (!std::all_of(row, row + argb.w, [](Uint32 pixel) { return (pixel >> 24) == 0xff; })) return false;
  }
  return true;
}

// Red is the highest byte: 0xff8000ff gives red 255, green 128, blue 0 and alpha 255.
SDL_Color colorOf(std::uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
          static_cast<Uint8>(rgba)};
}

}  // namespace

RasterSizing rasterSizingFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software" ? RasterSizing::Exact
                                                                                                : RasterSizing::Stepped;
}

int rasterSize(float drawn, RasterSizing sizing) {
  if (sizing == RasterSizing::Exact) return std::clamp(static_cast<int>(drawn), 1, kLargestRaster);
  const int n = std::clamp(static_cast<int>(std::ceil(drawn)), 1, kLargestRaster);
  // The step is 1/32 of the power of two at or below n: 300 has 256 below it, so a step of 8, and
  // becomes 304. Below 64 the step is 1 and every whole size is kept.
  const int step = std::max(1, static_cast<int>(std::bit_floor(static_cast<unsigned>(n))) / 32);
  return std::min(kLargestRaster, (n + step - 1) / step * step);
}

SpriteCache::Key SpriteCache::keyFor(const SpriteRef& sprite, float drawnWidth, float drawnHeight,
                                     RasterSizing sizing) {
  const bool vector = !sprite->svg.empty() || hasSvgExtension(sprite->path);
  // One entry serves every drawn size of such a picture.
  if (!vector) return {sprite.get(), 0, 0};
  return {sprite.get(), rasterSize(drawnWidth, sizing), rasterSize(drawnHeight, sizing)};
}

SpriteCache::Raster SpriteCache::get(const SpriteRef& sprite, float drawnWidth, float drawnHeight) {
  if (!sprite) return {};
  const Key key = keyFor(sprite, drawnWidth, drawnHeight, sizing_);
  const Entry* entry = cache_.find(key);
  if (entry == nullptr) {
    // Only missing sprites are refused after a quit; those already cached are still returned.
    if (quit_) return {};
    entry = &cache_.insert(key, makeEntry(key, sprite, load(*sprite, key.width, key.height, store_)));
  }
  return {entry->texture.get(), entry->opaque};
}

SpriteCache::Rasterising SpriteCache::rasterise(const std::vector<DrawItem>& items, RasterSizing sizing,
                                                const RasterStore* store, const SpriteCache* cached) {
  Rasterising pictures;
  auto queue = std::make_shared<Rasterising::Queue>();
  if (store) queue->store = *store;
  auto& jobs = queue->jobs;
  for (const DrawItem& item : items) {
    const auto* drawn = std::get_if<SpriteItem>(&item);
    if (!drawn || !drawn->sprite || drawn->dest.w <= 0 || drawn->dest.h <= 0 || drawn->tint.a <= 0) continue;
    const Key key = keyFor(drawn->sprite, drawn->dest.w, drawn->dest.h, sizing);
    // Width 0 marks a picture that is not a vector: it is left for get() to load when drawn.
    if (key.width == 0 || (cached != nullptr && cached->cache_.contains(key))) continue;
    // A sprite drawn twice at the same raster size needs one job.
    if (std::any_of(jobs.begin(), jobs.end(), [&key](const auto& job) { return job.key == key; })) continue;
    jobs.push_back({key, drawn->sprite, {}});
  }
  if (jobs.empty()) return pictures;
  // All futures are taken before any worker starts, so neither vector changes while threads are
  // using the queue.
  for (auto& job : jobs) queue->loaded.push_back(job.done.get_future());
  // hardware_concurrency() may return 0, hence the 1. Ten jobs get two workers on two cores and
  // four on sixteen; three jobs never get more than three.
  const std::size_t workers =
      std::min<std::size_t>({jobs.size(), kMostRasterWorkers, std::max(1u, std::thread::hardware_concurrency())});
  for (std::size_t i = 0; i < workers; ++i) {
    // Detached: the queue they share keeps everything a job needs alive.
    std::thread([queue] {
      // The atomic increment gives each index to one worker. The stop flag is looked at between
      // jobs, so a picture already begun is finished.
      for (std::size_t n = queue->next++; n < queue->jobs.size() && !queue->stop; n = queue->next++) {
        Rasterising::Job& job = queue->jobs[n];
        try {
          job.done.set_value(load(*job.sprite, job.key.width, job.key.height, queue->store ? &*queue->store : nullptr));
        } catch (...) {
          // An exception leaving the thread would end the program; stored here, it is thrown again
          // by loaded.get() in adopt().
          job.done.set_exception(std::current_exception());
        }
      }
      SDL_TLSCleanup();  // SDL frees a thread's error text only when told
    }).detach();
  }
  pictures.queue_ = std::move(queue);
  return pictures;
}

// Takes the pictures by value, so an early return destroys them and thereby tells the workers to
// stop.
void SpriteCache::adopt(Rasterising pictures) {
  if (!pictures.queue_ || quit_) return;
  if (quitting_ && quitting_()) {
    quit_ = true;
    return;
  }
  auto& queue = *pictures.queue_;
  // In turn, as they come: each picture is freed once it is a texture.
  for (std::size_t n = 0; n < queue.jobs.size(); ++n) {
    const Rasterising::Job& job = queue.jobs[n];
    std::future<Loaded>& loaded = queue.loaded[n];
    // With no quit check set, this loop is skipped and loaded.get() below simply blocks until the
    // picture is ready.
    while (quitting_ && loaded.wait_for(kQuitLookInterval) != std::future_status::ready) {
      if (quitting_()) {
        quit_ = true;
        return;
      }
    }
    cache_.insert(job.key, makeEntry(job.key, job.sprite, loaded.get()));
  }
}

SpriteCache::Entry SpriteCache::makeEntry(const Key& key, const SpriteRef& sprite, Loaded loaded) {
  Entry entry{sprite, nullptr};
  if (!loaded.picture) {
    reportFailure(*sprite, loaded.error.c_str());
    return entry;
  }
  // finish() reports its own failure, so a null surface needs no second report here.
  if (SurfacePtr surface = finish(key, *sprite, std::move(loaded.picture))) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // Judged on the finished surface, captions included, while its pixels can still be read.
    entry.opaque = entry.texture && isOpaque(*surface);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } else {
      reportFailure(*sprite, SDL_GetError());
    }
  }
  return entry;
}

SpriteCache::Loaded SpriteCache::load(const Sprite& sprite, int width, int height, const RasterStore* store) {
  // Only inline SVG goes through the store, which is asked by text and size; an SVG file is
  // rasterised anew.
  if (store != nullptr && !sprite.svg.empty()) {
    if (SurfacePtr kept = store->find(sprite.svg, width, height)) return {std::move(kept), {}};
  }
  SurfacePtr loaded;
  if (!sprite.svg.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
    loaded.reset(IMG_LoadSizedSVG_RW(rw, width, height));
    // The SVG loader leaves the stream open, so closing it falls to this function.
    SDL_RWclose(rw);
  } else if (sprite.path.empty()) {
    SDL_SetError("it has neither SVG text nor a file");
  } else if (width > 0) {
    SDL_RWops* rw = SDL_RWFromFile(sprite.path.c_str(), "rb");
    if (rw != nullptr) {
      loaded.reset(IMG_LoadSizedSVG_RW(rw, width, height));
      SDL_RWclose(rw);
    }
  } else {
    loaded.reset(IMG_Load(sprite.path.c_str()));
  }
  if (!loaded) return {nullptr, IMG_GetError()};
  // One pixel format for every source, as isOpaque() and stretchedTo() depend on it.
  SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!picture) return {nullptr, SDL_GetError()};
  // Captions go on the picture as the loader made it (finish() stretches it after them).
  if (sprite.captions.empty() && !(picture = stretchedTo(std::move(picture), width, height)))
    return {nullptr, SDL_GetError()};
  // Kept before captions are drawn, so the stored raster depends on the SVG text and size alone.
  if (store != nullptr && !sprite.svg.empty()) store->keep(sprite.svg, *picture);
  return {std::move(picture), {}};
}

SurfacePtr SpriteCache::finish(const Key& key, const Sprite& sprite, SurfacePtr picture) {
  // Without captions, load() has already stretched the picture to the key's size.
  if (sprite.captions.empty()) return picture;
  // Caption sizes are in units of the sprite's height: a sprite 200 high rasterised at 400 has
  // scale 2, so a caption of size 12 gets capitals 24 pixels high.
  const float scale = sprite.height > 0 ? static_cast<float>(picture->h) / sprite.height : 1.0f;
  for (const auto& caption : sprite.captions) drawCaption(picture.get(), caption, scale);
  SurfacePtr exact = stretchedTo(std::move(picture), key.width, key.height);
  if (!exact) reportFailure(sprite, SDL_GetError());
  return exact;
}

void SpriteCache::drawCaption(SDL_Surface* target, const SpriteCaption& caption, float scale) {
  const float capHeight = caption.size * scale;
  if (caption.text.empty() || capHeight < 1) return;
  // The caption's size is the height of its capitals, not a point size: 21 pixels at 0.7 per point
  // asks for 30 points.
  const int pointSize = std::max(1, static_cast<int>(std::lround(capHeight / fonts_.capHeightPerPoint(caption.bold))));
  TTF_Font* font = fonts_.font(pointSize, caption.bold);
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, caption.text.c_str(), colorOf(caption.rgba)));
  if (!glyphs) return;

  // An outline that is asked for never rounds away to nothing: it stays at least one pixel wide.
  const int outline = caption.outline > 0 ? std::max(1, static_cast<int>(std::lround(caption.outline * scale))) : 0;
  if (outline > 0) {
    TTF_Font* outlined = fonts_.font(pointSize, caption.bold, outline);
    SurfacePtr ring(TTF_RenderUTF8_Blended(outlined, caption.text.c_str(), colorOf(caption.outlineRgba)));
    if (ring) {
      // The ring extends past the glyphs by the outline's width on each side, so the fill goes in
      // by that much.
      SDL_Rect inner{outline, outline, glyphs->w, glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(glyphs.get(), nullptr, ring.get(), &inner);
      glyphs = std::move(ring);
    }
  }

  // Centre the capitals, not the line box, on the caption's point.
  const float centreX = caption.x * static_cast<float>(target->w);
  // Caption y runs upwards from the bottom, while surface rows run downwards: 0.25 lands three
  // quarters of the way down.
  const float centreY = (1 - caption.y) * static_cast<float>(target->h);
  // Where the capitals start within the glyph surface: outline 2 plus ascent 28 puts the baseline
  // at 30, and capitals 20 high start at 10. With centreY 100 the surface goes at 80, so they
  // cover 90 to 110.
  const float capTop = static_cast<float>(outline + TTF_FontAscent(font)) - capHeight;
  SDL_Rect at{static_cast<int>(std::lround(centreX - static_cast<float>(glyphs->w) / 2)),
              static_cast<int>(std::lround(centreY - capTop - capHeight / 2)), glyphs->w, glyphs->h};
  SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(glyphs.get(), nullptr, target, &at);
}

void SpriteCache::reportFailure(const Sprite& sprite, const char* why) {
  // Goes by name alone, so a sprite failing again at another size adds no line.
  if (!reported_.insert(sprite.name).second) return;
  const std::string source = sprite.svg.empty() ? (sprite.path.empty() ? "no file" : sprite.path) : "inline SVG";
  log_.line(fmt::format("sprite {} ({}) cannot be drawn, showing a placeholder: {}", sprite.name, source, why));
}

}  // namespace platform::sdl
