#pragma once
// Loudness as a listener hears it: integrated loudness after K-weighting and
// gating (BS.1770 / R128), through libebur128. A clip shorter than one 400 ms
// gating block has no gated blocks, so it is measured as one block the length
// of the whole clip (ungated mean square, K-weighted).

#include <span>

#include "platform/audio_clip.h"

namespace art {

// Interleaved stereo frames at `sampleRate`, full scale 1. -inf for silence.
double loudnessLufs(std::span<const double> stereo, int sampleRate);
// Mono or stereo 16-bit clips.
double loudnessLufs(const platform::AudioClip& clip);
// The clip as a phone's speaker plays it: the 300 Hz-8 kHz band (24 dB an octave each side) first.
double smallSpeakerLoudnessLufs(const platform::AudioClip& clip);

}  // namespace art
