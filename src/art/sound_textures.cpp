/*
 * Makes noise voices sample by sample and reshapes whole mixes in place. bandNoise returns a new
 * mono Voice for the caller to place, while shapeTone and softenPeaks change both channels of a
 * Mix that already holds its sounds.
 */
#include "art/sound_textures.h"

#include <algorithm>
#include <cmath>

namespace art::synth {

Voice bandNoise(double seconds, double fromHz, double toHz, double q, double attack, std::uint64_t seed) {
  Voice voice(framesFor(seconds), 0.0);
  Noise noise(seed);
  Biquad band(BiquadCoefficients::bandPass(fromHz, q));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(voice.size());
    // The glide is even in pitch: from 900 to 420 Hz it passes about 615 at the halfway point.
    // Both frequencies must be above zero.
    if (i % 32 == 0) band.retune(BiquadCoefficients::bandPass(fromHz * std::pow(toHz / fromHz, x), q));
    const double t = x * seconds;
    voice[i] = band.process(noise.next()) * rampIn(t, attack) * std::pow(1.0 - x, 2.0);
  }
  return voice;
}

void shapeTone(Mix& mix, double hz, double q, double gainDb) {
  const BiquadCoefficients shape = BiquadCoefficients::peaking(hz, q, gainDb);
  for (auto* channel : {&mix.left(), &mix.right()}) {
    if (mix.looping()) {
      filterCircular(*channel, shape);
      continue;
    }
    Biquad filter(shape);
    for (double& x : *channel) x = filter.process(x);
  }
}

void softenPeaks(Mix& mix, double kneeDb) {
  double peak = 0;
  for (const auto* channel : {&mix.left(), &mix.right()})
    for (const double x : *channel) peak = std::max(peak, std::abs(x));
  if (peak <= 0) return;
  // One knee for both channels. With kneeDb 8 and a peak of 1 it is about 0.40, and that peak
  // comes down to about 0.76.
  const double knee = peak * dbToGain(-kneeDb);
  // Above the knee the level grows ever more slowly (tanh), and never reaches twice the knee.
  for (auto* channel : {&mix.left(), &mix.right()}) {
    for (double& x : *channel) {
      const double a = std::abs(x);
      if (a > knee) x = std::copysign(knee + knee * std::tanh((a - knee) / knee), x);
    }
  }
}

}  // namespace art::synth
