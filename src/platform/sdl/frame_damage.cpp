#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace platform::sdl {
namespace {

constexpr int kSmoothingMargin = 2;
// Past this many inserted or deleted items the lists are not paired up item by item.
constexpr int kMostEdits = 64;

}  // namespace

bool PixelBox::overlaps(const PixelBox& other) const {
  return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
         other.top < bottom;
}

bool PixelBox::holds(const PixelBox& other) const {
  return !empty() && !other.empty() && left <= other.left && top <= other.top && right >= other.right &&
         bottom >= other.bottom;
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

PixelBox boxInside(const PixelRect& rect) {
  // One pixel in from the edges: SDL's software renderer truncates, GL smooths the edge pixels.
  const PixelBox box{static_cast<int>(std::ceil(rect.x)) + 1, static_cast<int>(std::ceil(rect.y)) + 1,
                     static_cast<int>(std::floor(rect.x + rect.w)) - 1,
                     static_cast<int>(std::floor(rect.y + rect.h)) - 1};
  return box.empty() ? PixelBox{} : box;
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

namespace {

// Which items of `a` and `b` the shortest edit script between them deletes and inserts
// (Myers' diff); false when that takes more than `most` edits.
bool markEdits(std::span<const DrawItem> a, std::span<const DrawItem> b, int most, std::vector<bool>& deleted,
               std::vector<bool>& inserted) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  const int limit = std::min(most, n + m);
  const int offset = limit + 1;
  std::vector<int> reach(static_cast<std::size_t>(2 * limit + 3), 0);  // furthest x on each diagonal k = x - y
  std::vector<std::vector<int>> trace;
  const auto at = [offset](std::vector<int>& v, int k) -> int& { return v[static_cast<std::size_t>(k + offset)]; };
  const auto cameDown = [&](std::vector<int>& v, int k, int d) {
    return k == -d || (k != d && at(v, k - 1) < at(v, k + 1));
  };
  for (int d = 0; d <= limit; ++d) {
    trace.push_back(reach);
    for (int k = -d; k <= d; k += 2) {
      int x = cameDown(reach, k, d) ? at(reach, k + 1) : at(reach, k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
      at(reach, k) = x;
      if (x < n || y < m) continue;
      deleted.assign(a.size(), false);
      inserted.assign(b.size(), false);
      // Walk back from the end, one edit per step.
      for (int back = d; back > 0; --back) {
        std::vector<int>& before = trace[static_cast<std::size_t>(back)];
        const int kk = x - y;
        const bool down = cameDown(before, kk, back);
        const int fromX = at(before, down ? kk + 1 : kk - 1), fromY = fromX - (down ? kk + 1 : kk - 1);
        if (down) {
          inserted[static_cast<std::size_t>(fromY)] = true;
        } else {
          deleted[static_cast<std::size_t>(fromX)] = true;
        }
        x = fromX;
        y = fromY;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<PixelBox> damageBetween(const std::vector<DrawItem>& before, const std::vector<PixelBox>& beforeBounds,
                                    const std::vector<DrawItem>& after, const std::vector<PixelBox>& afterBounds) {
  // What both lists share at either end draws the same pixels; the middles are compared as sequences,
  // so an item brought to the front damages only its own place, not every item it passed.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::span<const DrawItem> was(before.data() + head, before.size() - head - tail);
  const std::span<const DrawItem> now(after.data() + head, after.size() - head - tail);
  std::vector<bool> deleted, inserted;
  if (!markEdits(was, now, kMostEdits, deleted, inserted)) {
    deleted.assign(was.size(), true);  // too different to pair up: all of both middles
    inserted.assign(now.size(), true);
  }
  std::vector<PixelBox> damage;
  for (std::size_t i = 0; i < was.size(); ++i)
    if (deleted[i]) addMerged(damage, beforeBounds[head + i]);
  for (std::size_t i = 0; i < now.size(); ++i)
    if (inserted[i]) addMerged(damage, afterBounds[head + i]);
  if (damage.size() > kMostDamageBoxes) {
    PixelBox all;
    for (const PixelBox& box : damage) all.add(box);
    damage.assign(1, all);
  }
  return damage;
}

}  // namespace platform::sdl
