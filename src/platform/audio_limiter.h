#pragma once
// A look-ahead peak limiter on interleaved stereo: the gain starts falling a few
// milliseconds before a peak arrives, so nothing above the ceiling ever leaves,
// and recovers slowly afterwards so the ducking is not heard as pumping.
// Real-time safe: every buffer is sized once, at construction.

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS
  static constexpr double kLookAheadSeconds = 0.004;
  static constexpr double kReleaseSeconds = 0.12;

  explicit PeakLimiter(int sampleRate);

  // In place; what comes out is what went in `latencyFrames()` earlier.
  void process(std::span<float> stereo);
  std::size_t latencyFrames() const { return lookAhead_; }
  // Forgets the audio held for look-ahead and any gain reduction.
  void reset();

 private:
  float nextGain(float required);

  std::size_t lookAhead_;
  float release_;
  std::vector<float> delayed_;  // lookAhead_ stereo frames, a ring
  std::size_t delayAt_ = 0;
  // The smallest gain any frame of the last lookAhead_ + 1 asked for: a
  // monotonic queue in a ring, each entry the gain and the frame it came at.
  std::vector<float> minGain_;
  std::vector<std::size_t> minFrame_;
  std::size_t minFront_ = 0, minCount_ = 0;
  std::size_t frame_ = 0;
  float envelope_ = 1;
  // The envelope averaged over lookAhead_ frames, so the gain moves smoothly.
  std::vector<float> smoothing_;
  std::size_t smoothAt_ = 0;
  double smoothSum_ = 0;
};

}  // namespace platform
