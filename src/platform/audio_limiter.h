#pragma once
// A look-ahead peak limiter on interleaved stereo: the gain starts falling a few
// milliseconds before a peak arrives, so nothing above the ceiling ever leaves,
// and recovers slowly afterwards so the ducking is not heard as pumping. Peaks are
// true peaks: the signal is also read 4x oversampled, so the wave a converter
// rebuilds between two samples stays under the ceiling as well.
// Real-time safe: every buffer is sized once, at construction.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS
  static constexpr double kLookAheadSeconds = 0.004;
  static constexpr double kReleaseSeconds = 0.12;
  static constexpr int kOversampling = 4;
  static constexpr std::size_t kInterpolationTaps = 8;  // per phase

  explicit PeakLimiter(int sampleRate);

  // In place; what comes out is what went in `latencyFrames()` earlier.
  void process(std::span<float> stereo);
  std::size_t latencyFrames() const { return delayFrames_; }
  // Forgets the audio held for look-ahead and any gain reduction.
  void reset();

 private:
  float nextGain(float required);
  // The largest magnitude of the wave between the last two samples read in, both channels.
  float truePeak(float left, float right);

  std::size_t lookAhead_;
  float release_;
  // Oversampling reads the wave half the taps behind its newest sample, so the audio
  // waits that much longer too: the look-ahead stays whole.
  std::size_t delayFrames_;
  std::vector<float> delayed_;                           // delayFrames_ stereo frames, a ring
  std::array<float, 2 * kInterpolationTaps> history_{};  // the last taps, both channels, a ring
  std::size_t historyAt_ = 0;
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
