#pragma once
// Draws a DrawList on any SDL_Renderer, back to front: the window and the
// offscreen PNG share this code, so a screenshot shows what a player sees.

#include "platform/draw_list.h"
#include "platform/services/log.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {

class DrawListRenderer {
 public:
  // Fails (std::runtime_error) only when the renderer cannot make a texture at all. `store`,
  // where given, keeps big rasters between runs.
  DrawListRenderer(SDL_Renderer* renderer, FontSet& fonts, Log& log, const RasterStore* store = nullptr);

  // Clears to black and draws every item; the caller presents or reads back.
  void draw(const DrawList& list);
  // Where each item draws, in the list's order (text needs its laid-out texture).
  std::vector<PixelBox> boundsOf(const std::vector<DrawItem>& items);
  // Clears `area` to black and draws into it, clipped, every item of `bounds` that touches it.
  void drawArea(const DrawList& list, const std::vector<PixelBox>& bounds, const PixelBox& area);
  // Takes pictures rasterised before this renderer existed.
  void adopt(SpriteCache::Rasterising pictures) { sprites_.adopt(std::move(pictures)); }
  // The renderer lost its textures (device reset on some systems): make them again as needed.
  void forgetTextures();

  std::size_t cachedSprites() const { return sprites_.size(); }
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  void beginFrame(const DrawList& list);
  void endFrame();
  void drawItem(const DrawItem& item);
  // Keeps an item's cached picture fresh on a frame that does not draw it.
  void touch(const DrawItem& item);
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
