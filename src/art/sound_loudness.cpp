/*
 * Gives a clip's loudness in LUFS by feeding its samples to a fresh libebur128 meter. Clips are
 * first turned into doubles, and the small-speaker reading also filters them; each path then ends
 * in measure(), which picks the gated or the single-window reading by length. Empty or silent
 * input gives minus infinity, while a meter that fails throws.
 */
#include "art/sound_loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "art/sound_synth.h"

namespace art {
namespace {

constexpr double kBlockSeconds = 0.4;

// ebur128_destroy wants the address of the pointer, so that it can clear it; here that is the
// deleter's own copy.
struct StateDeleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// `count` is in frames, one sample for each channel, not in single samples.
double measure(const double* frames, std::size_t count, unsigned channels, int sampleRate) {
  if (count == 0 || sampleRate <= 0) return -std::numeric_limits<double>::infinity();
  const double seconds = static_cast<double>(count) / sampleRate;
  std::unique_ptr<ebur128_state, StateDeleter> state(
      ebur128_init(channels, static_cast<unsigned long>(sampleRate), EBUR128_MODE_I | EBUR128_MODE_M));
  if (!state) throw std::runtime_error("loudness meter could not start");
  const bool shortClip = seconds < kBlockSeconds;
  // Rounded down so that the window never reaches past the clip: 1000 frames at 44.1 kHz last 22.7
  // ms and are read as 22. Under 1 ms no window is left.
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

std::vector<double> samplesOf(const platform::AudioClip& clip) {
  // Also protects the division by `channels` in measureClip, which runs after this.
  if (clip.channels < 1 || clip.channels > 2) throw std::invalid_argument("loudness of mono or stereo clips only");
  std::vector<double> out(clip.samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip.samples[i] / 32768.0;
  return out;
}

double measureClip(const platform::AudioClip& clip, const std::vector<double>& samples) {
  const auto channels = static_cast<std::size_t>(clip.channels);
  return measure(samples.data(), samples.size() / channels, static_cast<unsigned>(channels), clip.sampleRate);
}

}  // namespace

double loudnessLufs(std::span<const double> stereo, int sampleRate) {
  return measure(stereo.data(), stereo.size() / 2, 2, sampleRate);
}

double loudnessLufs(const platform::AudioClip& clip) { return measureClip(clip, samplesOf(clip)); }

double smallSpeakerLoudnessLufs(const platform::AudioClip& clip) {
  std::vector<double> samples = samplesOf(clip);
  const auto channels = static_cast<std::size_t>(clip.channels);
  // A 22.05 kHz clip gives a scale of 2: the filter is asked for 600 Hz and, at half the rate,
  // cuts at 300. The floor of 1 prevents division by zero.
  const double scale = double{synth::kSampleRate} / std::max(clip.sampleRate, 1);  // the filters assume 44.1 kHz
  const auto low = synth::BiquadCoefficients::highPass(300.0 * scale);
  const auto high = synth::BiquadCoefficients::lowPass(8000.0 * scale);
  for (std::size_t c = 0; c < channels; ++c) {
    // Each filter falls by 12 dB an octave, so each is used twice. The set is built anew for each
    // channel, as filters remember past samples.
    synth::Biquad band[] = {synth::Biquad(low), synth::Biquad(low), synth::Biquad(high), synth::Biquad(high)};
    for (std::size_t i = c; i < samples.size(); i += channels)
      for (synth::Biquad& filter : band) samples[i] = filter.process(samples[i]);
  }
  return measureClip(clip, samples);
}

}  // namespace art
