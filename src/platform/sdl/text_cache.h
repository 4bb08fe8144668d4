#pragma once
// Text items rendered to textures in white (the colours are applied as texture
// colour mods when drawn), cached by string, size, weight, outline and layout box.

#include <string>
#include <tuple>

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
  // By their fields in turn; spelled out, as some standard libraries give strings no <=>.
  auto fields() const { return std::tie(text, pointSize, bold, overflow, align, boxWidth, boxHeight, outline); }
  friend bool operator==(const TextKey&, const TextKey&) = default;
  friend bool operator<(const TextKey& a, const TextKey& b) { return a.fields() < b.fields(); }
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
