#include "platform/audio_limiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

using Phases = std::array<std::array<float, PeakLimiter::kInterpolationTaps>, PeakLimiter::kOversampling>;

// Hann-windowed sinc taps for the points 1/4, 2/4 and 3/4 of the way between two samples.
Phases interpolationPhases() {
  Phases phases{};
  constexpr double kHalf = PeakLimiter::kInterpolationTaps / 2.0;
  for (int k = 1; k < PeakLimiter::kOversampling; ++k) {
    for (std::size_t j = 0; j < PeakLimiter::kInterpolationTaps; ++j) {
      const double d = static_cast<double>(k) / PeakLimiter::kOversampling - (static_cast<double>(j) - (kHalf - 1));
      const double sinc = std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / kHalf);
      phases[static_cast<std::size_t>(k)][j] = static_cast<float>(sinc * window);
    }
  }
  return phases;
}

const Phases kPhases = interpolationPhases();

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate)
    : lookAhead_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kLookAheadSeconds * sampleRate)))),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))),
      delayFrames_(lookAhead_ + kInterpolationTaps / 2),
      delayed_(2 * delayFrames_, 0.0f),
      minGain_(lookAhead_ + 1, 1.0f),
      minFrame_(lookAhead_ + 1, 0),
      smoothing_(lookAhead_, 1.0f) {
  reset();
}

void PeakLimiter::reset() {
  std::fill(delayed_.begin(), delayed_.end(), 0.0f);
  history_.fill(0.0f);
  historyAt_ = 0;
  std::fill(smoothing_.begin(), smoothing_.end(), 1.0f);
  delayAt_ = smoothAt_ = minFront_ = minCount_ = 0;
  frame_ = 0;
  envelope_ = 1;
  smoothSum_ = static_cast<double>(lookAhead_);
}

float PeakLimiter::nextGain(float required) {
  // Why this never lets a peak through: the frame leaving now came in
  // lookAhead_ frames ago, and each of the lookAhead_ envelope values averaged
  // below was taken over a window of lookAhead_ + 1 frames that contains it.
  const std::size_t size = minGain_.size();
  while (minCount_ > 0 && minGain_[(minFront_ + minCount_ - 1) % size] >= required) --minCount_;
  const std::size_t back = (minFront_ + minCount_) % size;
  minGain_[back] = required;
  minFrame_[back] = frame_;
  ++minCount_;
  while (frame_ - minFrame_[minFront_] > lookAhead_) {
    minFront_ = (minFront_ + 1) % size;
    --minCount_;
  }
  ++frame_;

  const float target = minGain_[minFront_];
  envelope_ = target < envelope_ ? target : envelope_ + (target - envelope_) * release_;

  smoothSum_ += envelope_ - smoothing_[smoothAt_];
  smoothing_[smoothAt_] = envelope_;
  smoothAt_ = (smoothAt_ + 1) % smoothing_.size();
  return static_cast<float>(smoothSum_ / static_cast<double>(smoothing_.size()));
}

float PeakLimiter::truePeak(float left, float right) {
  history_[2 * historyAt_] = left;
  history_[2 * historyAt_ + 1] = right;
  historyAt_ = (historyAt_ + 1) % kInterpolationTaps;  // now the oldest
  // The samples either side of the points read are the middle two taps.
  const std::size_t middle = (historyAt_ + kInterpolationTaps / 2 - 1) % kInterpolationTaps;
  float peak = std::max(std::abs(history_[2 * middle]), std::abs(history_[2 * middle + 1]));
  for (std::size_t k = 1; k < kOversampling; ++k) {
    float l = 0, r = 0;
    for (std::size_t j = 0; j < kInterpolationTaps; ++j) {
      const std::size_t at = (historyAt_ + j) % kInterpolationTaps;
      l += kPhases[k][j] * history_[2 * at];
      r += kPhases[k][j] * history_[2 * at + 1];
    }
    peak = std::max({peak, std::abs(l), std::abs(r)});
  }
  return peak;
}

void PeakLimiter::process(std::span<float> stereo) {
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    // The newest sample itself counts at once; the wave round it as soon as its neighbours are in.
    const float peak = std::max({std::abs(stereo[i]), std::abs(stereo[i + 1]), truePeak(stereo[i], stereo[i + 1])});
    const float gain = nextGain(peak > kCeiling ? kCeiling / peak : 1.0f);
    const float left = delayed_[2 * delayAt_], right = delayed_[2 * delayAt_ + 1];
    delayed_[2 * delayAt_] = stereo[i];
    delayed_[2 * delayAt_ + 1] = stereo[i + 1];
    delayAt_ = (delayAt_ + 1) % delayFrames_;
    // The clamp only catches rounding in the running average.
    stereo[i] = std::clamp(left * gain, -kCeiling, kCeiling);
    stereo[i + 1] = std::clamp(right * gain, -kCeiling, kCeiling);
  }
}

}  // namespace platform
