#pragma once
// A picture the game draws. Art is vector: the backend rasterises the SVG at
// the size the picture is drawn, so it stays crisp on any window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Natural sizes are in canvas pixels of the 800 x 450 work area; the world
// camera shows 10 units over those 450 pixels, so 45 pixels make one unit.
inline constexpr float kPixelsPerUnit = 45.0f;

// Text drawn over a sprite's picture when it is rasterised, so numbered
// sprites (balls, card numbers, faces) come from one drawing and the font.
struct SpriteCaption {
  std::string text;
  float x = 0.5f;  // centre, as a fraction of the sprite: 0 = left edge
  float y = 0.5f;  // 0 = bottom edge, 1 = top edge
  float size = 0;  // cap height in canvas pixels at the natural size
  std::uint32_t rgba = 0xffffffffu;
  std::uint32_t outlineRgba = 0x000000ffu;
  float outline = 0;  // outline width in canvas pixels at the natural size; 0 = none
  bool bold = true;
};

struct Sprite {
  std::string name;  // unique; shown on the art sheet and in error messages
  std::string svg;   // an SVG document, or empty when `path` is used
  std::string path;  // a PNG or SVG file, read by the backend when `svg` is empty
  float width = 0;   // natural size in canvas pixels
  float height = 0;
  float pivotX = 0.5f;  // 0 = left edge, 1 = right edge
  float pivotY = 0.5f;  // 0 = bottom edge, 1 = top edge
  std::vector<SpriteCaption> captions;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
