#pragma once
// Which part of the window a new draw list changes, so the window draws only that part again.

#include <vector>

#include "platform/draw_list.h"

namespace platform::sdl {

// Whole pixels, right and bottom exclusive.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  bool overlaps(const PixelBox& other) const;
  // Every pixel of `other` is one of this box's.
  bool holds(const PixelBox& other) const;
  void add(const PixelBox& other);
  PixelBox clippedTo(int width, int height) const;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The whole pixels `rect` touches, grown by `margin` on every side.
PixelBox boxAround(const PixelRect& rect, int margin = 0);

// Pixels `rect` surely paints whole, however a renderer rounds or smooths its edges.
PixelBox boxInside(const PixelRect& rect);

// Every pixel a sprite may touch: its corners turned about the pivot, plus a margin for edge smoothing.
PixelBox spriteBounds(const SpriteItem& item);

// The lists are compared as sequences: an item that is not in the longest run of items both
// share in the same order damages where it was, or where it is now. Outside the boxes both
// lists draw the same pixels.
// Overlapping boxes are merged, so none overlap; past `kMostDamageBoxes` they become one.
constexpr std::size_t kMostDamageBoxes = 32;
std::vector<PixelBox> damageBetween(const std::vector<DrawItem>& before, const std::vector<PixelBox>& beforeBounds,
                                    const std::vector<DrawItem>& after, const std::vector<PixelBox>& afterBounds);

}  // namespace platform::sdl
