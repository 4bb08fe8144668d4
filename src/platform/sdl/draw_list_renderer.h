#pragma once
// Draws a DrawList on any SDL_Renderer, back to front: the window and the
// offscreen PNG share this code, so a screenshot shows what a player sees.

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {

class DrawListRenderer {
 public:
  // Fails (std::runtime_error) only when the renderer cannot make a texture at all.
  DrawListRenderer(SDL_Renderer* renderer, FontSet& fonts, Log& log);

  // Clears to black and draws every item; the caller presents or reads back.
  void draw(const DrawList& list);
  // The renderer lost its textures (device reset on some systems): make them again as needed.
  void forgetTextures();

  std::size_t cachedSprites() const { return sprites_.size(); }
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  void drawSprite(const SpriteItem& item);
  void drawText(const TextItem& item);
  void drawRect(const RectItem& item);
  void makePlaceholder();

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr white_;  // one pixel, tinted: the placeholder for sprites that cannot be drawn
};

}  // namespace platform::sdl
