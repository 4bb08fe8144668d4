#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform::sdl {
namespace {

constexpr int kSmoothingMargin = 2;

}  // namespace

bool PixelBox::overlaps(const PixelBox& other) const {
  return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
         other.top < bottom;
}

void PixelBox::add(const PixelBox& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

PixelBox PixelBox::clippedTo(int width, int height) const {
  const PixelBox box{std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
  return box.empty() ? PixelBox{} : box;
}

PixelBox boxAround(const PixelRect& rect, int margin) {
  if (rect.w <= 0 || rect.h <= 0) return {};
  return {static_cast<int>(std::floor(rect.x)) - margin, static_cast<int>(std::floor(rect.y)) - margin,
          static_cast<int>(std::ceil(rect.x + rect.w)) + margin, static_cast<int>(std::ceil(rect.y + rect.h)) + margin};
}

PixelBox spriteBounds(const SpriteItem& item) {
  if (item.dest.w <= 0 || item.dest.h <= 0 || item.tint.a <= 0) return {};
  if (item.rotation == 0) return boxAround(item.dest, kSmoothingMargin);
  // Counter-clockwise on screen, with y down.
  const double angle = -static_cast<double>(item.rotation) * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  const double px = item.dest.x + item.pivotX, py = item.dest.y + item.pivotY;
  const std::array<double, 2> xs{-item.pivotX, item.dest.w - item.pivotX};
  const std::array<double, 2> ys{-item.pivotY, item.dest.h - item.pivotY};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
  for (double dx : xs) {
    for (double dy : ys) {
      const double x = px + dx * c - dy * s;
      const double y = py + dx * s + dy * c;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  return {static_cast<int>(std::floor(minX)) - kSmoothingMargin, static_cast<int>(std::floor(minY)) - kSmoothingMargin,
          static_cast<int>(std::ceil(maxX)) + kSmoothingMargin, static_cast<int>(std::ceil(maxY)) + kSmoothingMargin};
}

namespace {

// Adds `box` to `boxes`, merged with every box it overlaps (and they with the ones the merge then overlaps).
void addMerged(std::vector<PixelBox>& boxes, PixelBox box) {
  if (box.empty()) return;
  for (auto it = boxes.begin(); it != boxes.end();) {
    if (it->overlaps(box)) {
      box.add(*it);
      boxes.erase(it);
      it = boxes.begin();
    } else {
      ++it;
    }
  }
  boxes.push_back(box);
}

}  // namespace

std::vector<PixelBox> damageBetween(const std::vector<DrawItem>& before, const std::vector<PixelBox>& beforeBounds,
                                    const std::vector<DrawItem>& after, const std::vector<PixelBox>& afterBounds) {
  std::vector<PixelBox> damage;
  const std::size_t count = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < count; ++i) {
    const bool inBefore = i < before.size(), inAfter = i < after.size();
    if (inBefore && inAfter && before[i] == after[i]) continue;
    if (inBefore) addMerged(damage, beforeBounds[i]);
    if (inAfter) addMerged(damage, afterBounds[i]);
  }
  if (damage.size() > kMostDamageBoxes) {
    PixelBox all;
    for (const PixelBox& box : damage) all.add(box);
    damage.assign(1, all);
  }
  return damage;
}

}  // namespace platform::sdl
