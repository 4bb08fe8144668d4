#pragma once
// Noise shaped into the body of a sound, and the tone control of a finished mix:
// what a phone's small speaker needs between 300 Hz and 2 kHz, and less of the
// 2-5 kHz band the ear finds harsh when a sound comes back again and again.

#include <cstdint>

#include "art/sound_synth.h"

namespace art::synth {

// Noise through a band-pass that glides from `fromHz` to `toHz`, swelling in over
// `attack` and dying away by the end: a whoosh when long, a soft thud when short.
Voice bandNoise(double seconds, double fromHz, double toHz, double q, double attack, std::uint64_t seed);

// A peaking filter over both channels; a looping mix is filtered round its seam.
void shapeTone(Mix& mix, double hz, double q, double gainDb);

// Rounds the sharpest peaks of a mix off (a soft knee from `kneeDb` under its peak), so the
// same loudness needs less headroom. The sound's body passes untouched.
void softenPeaks(Mix& mix, double kneeDb);

}  // namespace art::synth
