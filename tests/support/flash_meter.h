#pragma once
// How much of the window flashes too often, measured on rendered frames. A flash is a
// pair of opposite changes in relative luminance of at least a tenth of full white where
// the darker side is below 0.8; the limit is three flashes in any one second over at
// most a quarter of the window. Sampled on a grid, each sample tracked on its own.

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/sdl/frame_png.h"

namespace test_support {

class FlashMeter {
 public:
  // Every `stride`-th pixel across and down is a sample.
  explicit FlashMeter(int stride = 4) : stride_(stride) {}

  // The next frame, shown from `seconds` on; frames come in time order, all of one size.
  void add(const platform::headless::FrameImage& frame, double seconds);

  // The largest share of the samples that flashed more than three times within one second.
  double worstShare() const { return worst_; }
  double worstAt() const { return worstAt_; }
  std::size_t frames() const { return frames_; }

 private:
  struct Sample {
    float reference = 0;  // the last extreme, where the next change is measured from
    int direction = 0;    // of the last change counted: +1 brighter, -1 darker, 0 none yet
    std::deque<double> changes;
  };

  int stride_;
  int width_ = 0, height_ = 0;
  std::vector<Sample> samples_;
  std::size_t frames_ = 0;
  double worst_ = 0, worstAt_ = 0;
};

// Relative luminance of a 0xRRGGBBAA pixel, 0 (black) to 1 (white).
float relativeLuminance(std::uint32_t rgba);

}  // namespace test_support
