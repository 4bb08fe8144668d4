#pragma once
// Text items rendered to textures in white (the colours are applied as texture
// colour mods when drawn), cached by string, size, weight, outline and layout box.

#include <compare>
#include <string>

#include "platform/draw_list.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct TextTexture {
  TexturePtr texture;
  int width = 0;
  int height = 0;
  TexturePtr outline;  // the glyphs grown by `outlineWidth` on every side, drawn under `texture`
  int outlineWidth = 0;
};

// What a text texture is cached by.
struct TextKey {
  std::string text;
  int pointSize;
  bool bold;
  TextOverflow overflow;
  HAlign align;
  int boxWidth;   // 0 for Overflow
  int boxHeight;  // only for Shrink
  int outline;
  auto operator<=>(const TextKey&) const = default;
};

class TextCache : public KeptByFrame<TextKey, TextTexture> {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

  // nullptr when there is nothing to draw (empty text) or SDL_ttf failed.
  const TextTexture* get(const TextItem& item);

 private:
  using Key = TextKey;

  TextTexture render(const Key& key);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
};

}  // namespace platform::sdl
