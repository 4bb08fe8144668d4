/*
 * Turns a run of frames into the worst share of grid samples with too many brightness changes in
 * the last second. Each sampled pixel's luminance is compared with that sample's reference, and a
 * counted change leaves its time in the sample's queue. The first frame only sets references, and
 * later ones must come in time order, because old times are dropped from the front.
 */
#include "flash_meter.h"

#include <cmath>
#include <stdexcept>

namespace test_support {
namespace {

constexpr float kLeastChange = 0.1f;
constexpr float kDarkerBelow = 0.8f;
constexpr std::size_t kMostChangesPerSecond = 6;  // three flashes

float linear(std::uint32_t channel) {
  const float c = static_cast<float>(channel & 0xffu) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relativeLuminance(std::uint32_t rgba) {
  return 0.2126f * linear(rgba >> 24) + 0.7152f * linear(rgba >> 16) + 0.0722f * linear(rgba >> 8);
}

void FlashMeter::add(const platform::headless::FrameImage& frame, double seconds) {
  if (frames_ == 0) {
    // Rounds up to match the loops below: width 10 with stride 4 gives 3 columns, at 0, 4 and 8.
    width_ = frame.width, height_ = frame.height;
    samples_.resize(static_cast<std::size_t>((width_ + stride_ - 1) / stride_) *
                    static_cast<std::size_t>((height_ + stride_ - 1) / stride_));
  } else if (frame.width != width_ || frame.height != height_) {
    throw std::invalid_argument("every frame a flash meter reads has the first frame's size");
  }
  std::size_t over = 0, i = 0;
  for (int y = 0; y < height_; y += stride_) {
    for (int x = 0; x < width_; x += stride_, ++i) {
      Sample& s = samples_[i];
      const float l = relativeLuminance(frame.at(x, y));
      if (frames_ == 0) {
        s.reference = l;
        continue;
      }
      const float change = l - s.reference;
      const int direction = change > 0 ? 1 : -1;
      if (direction == s.direction) {
        // The extreme moves along, so a long fade counts once: 0.2, 0.5, 0.9 is one change, and
        // 0.75 is then measured from 0.9.
        s.reference = direction > 0 ? std::max(s.reference, l) : std::min(s.reference, l);
      } else if (std::fabs(change) >= kLeastChange && std::min(l, s.reference) < kDarkerBelow) {
        s.changes.push_back(seconds);
        s.direction = direction;
        s.reference = l;
      }
      while (!s.changes.empty() && s.changes.front() <= seconds - 1.0) s.changes.pop_front();
      over += s.changes.size() > kMostChangesPerSecond;
    }
  }
  ++frames_;
  const double share = samples_.empty() ? 0 : static_cast<double>(over) / static_cast<double>(samples_.size());
  if (share > worst_) worst_ = share, worstAt_ = seconds;
}

}  // namespace test_support
