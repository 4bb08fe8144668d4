#include "art/sound_loudness.h"

#include <ebur128.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

constexpr double kBlockSeconds = 0.4;

struct StateDeleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

double measure(const double* frames, std::size_t count, unsigned channels, int sampleRate) {
  if (count == 0 || sampleRate <= 0) return -std::numeric_limits<double>::infinity();
  const double seconds = static_cast<double>(count) / sampleRate;
  std::unique_ptr<ebur128_state, StateDeleter> state(
      ebur128_init(channels, static_cast<unsigned long>(sampleRate), EBUR128_MODE_I | EBUR128_MODE_M));
  if (!state) throw std::runtime_error("loudness meter could not start");
  const bool shortClip = seconds < kBlockSeconds;
  const auto windowMs = static_cast<unsigned long>(std::floor(seconds * 1000));
  // Momentary mode keeps the last 400 ms, which holds the whole of a short clip.
  if (shortClip && windowMs == 0) return -std::numeric_limits<double>::infinity();
  if (ebur128_add_frames_double(state.get(), frames, count) != EBUR128_SUCCESS)
    throw std::runtime_error("loudness meter refused the samples");
  double lufs = -std::numeric_limits<double>::infinity();
  const int status =
      shortClip ? ebur128_loudness_window(state.get(), windowMs, &lufs) : ebur128_loudness_global(state.get(), &lufs);
  if (status != EBUR128_SUCCESS) throw std::runtime_error("loudness meter gave no reading");
  return lufs;
}

}  // namespace

double loudnessLufs(std::span<const double> stereo, int sampleRate) {
  return measure(stereo.data(), stereo.size() / 2, 2, sampleRate);
}

double loudnessLufs(const platform::AudioClip& clip) {
  if (clip.channels < 1 || clip.channels > 2) throw std::invalid_argument("loudness of mono or stereo clips only");
  std::vector<double> frames(clip.samples.size());
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = clip.samples[i] / 32768.0;
  return measure(frames.data(), frames.size() / static_cast<std::size_t>(clip.channels),
                 static_cast<unsigned>(clip.channels), clip.sampleRate);
}

}  // namespace art
