#pragma once
// What one frame draws, back to front, in window pixels (origin top left, y down).
// The runtime has already done the camera and canvas mapping: a backend only draws.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/sprite.h"

namespace platform {

struct PixelRect {
  float x = 0, y = 0;  // top-left corner
  float w = 0, h = 0;

  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct SpriteItem {
  SpriteRef sprite;
  PixelRect dest;       // the unrotated picture, stretched to fill it
  float rotation = 0;   // degrees, counter-clockwise as seen on screen
  float pivotX = 0;     // rotation centre, in pixels from dest's left edge
  float pivotY = 0;     // and from dest's top edge
  Color tint = kWhite;  // multiplies the picture; alpha fades it
  bool flipX = false;
  bool flipY = false;
  friend bool operator==(const SpriteItem&, const SpriteItem&) = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

enum class TextOverflow : std::uint8_t {
  Overflow,  // one line per '\n'; may run past the rect
  Wrap,      // wrap at word boundaries to the rect's width; may run past its bottom
  Shrink,    // wrap, then shrink the font until the text fits the rect
};

struct TextItem {
  std::string text;     // UTF-8; '\n' breaks lines
  float fontSize = 16;  // line height in window pixels
  bool bold = false;
  Color color = kWhite;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  TextOverflow overflow = TextOverflow::Overflow;
  PixelRect rect;     // laid out inside it per the alignment
  float outline = 0;  // window pixels around each glyph, in outlineColor; 0 = none
  Color outlineColor = kBlack;
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

struct RectItem {
  PixelRect rect;
  Color color = kBlack;
  friend bool operator==(const RectItem&, const RectItem&) = default;
};

using DrawItem = std::variant<SpriteItem, TextItem, RectItem>;

struct DrawList {
  std::vector<DrawItem> items;
  // Bumped by the runtime only when `items` differs from the previous frame's,
  // so an idle window can skip presenting a frame it already shows.
  std::uint64_t revision = 0;
  PixelRect viewport;  // the window area the 800 x 450 work area maps to; bars outside it
  int screenWidth = 0;
  int screenHeight = 0;
};

}  // namespace platform
