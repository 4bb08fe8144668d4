#pragma once
// Draws a DrawList on any SDL_Renderer, back to front: the window and the
// offscreen PNG share this code, so a screenshot shows what a player sees.

#include "platform/draw_list.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/services/log.h"

namespace platform::sdl {

class DrawListRenderer {
 public:
  // Fails (std::runtime_error) only when the renderer cannot make a texture at all. `store`,
  // where given, keeps big rasters between runs.
  DrawListRenderer(SDL_Renderer* renderer, FontSet& fonts, Log& log, const RasterStore* store = nullptr);

  // Where each item of a list draws, and what it covers with opaque pixels, in the list's order.
  struct Placement {
    std::vector<PixelBox> bounds;
    std::vector<PixelBox> covers;  // empty for an item that lets anything show through
  };

  // Draws every item (black where none does); the caller presents or reads back.
  void draw(const DrawList& list);
  // One frame in parts: begin (which places the items), draw areas, end. The caches count frames.
  Placement beginFrame(const DrawList& list);
  // Draws into each of `areas` (none overlapping), clipped, the items that touch it from the
  // topmost one that covers it all (black where none does).
  void drawAreas(const DrawList& list, const Placement& placed, const std::vector<PixelBox>& areas);
  void endFrame();
  // Frees the textures the last frame did not draw: after the first frame of a new screen,
  // the last screen's pictures go at once instead of ageing out.
  void keepOnlyLastFrame() {
    sprites_.keepOnlyLastFrame();
    texts_.keepOnlyLastFrame();
  }
  // Takes pictures rasterised before this renderer existed.
  void adopt(SpriteCache::Rasterising pictures) { sprites_.adopt(std::move(pictures)); }
  // See SpriteCache::stopWhen.
  void stopWhen(std::function<bool()> quitting) { sprites_.stopWhen(std::move(quitting)); }
  // The renderer lost its textures (device reset on some systems): make them again as needed.
  void forgetTextures();

  std::size_t cachedSprites() const { return sprites_.size(); }
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  void drawItem(const DrawItem& item);
  void drawSprite(const SpriteItem& item);
  void drawText(const TextItem& item);
  // Where the text's texture goes, before any outline.
  SDL_FRect textPlace(const TextItem& item, const TextTexture& text) const;
  void drawRect(const RectItem& item);
  void makePlaceholder();

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr white_;  // one pixel, tinted: the placeholder for sprites that cannot be drawn
};

}  // namespace platform::sdl
