#pragma once
// A sound the game plays: 16-bit PCM made by the game itself or read from a file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;                   // interleaved frames of `channels` samples
  std::vector<std::int16_t> samples;  // channels * frames
  // Other takes of the same sound, in its format: a one-shot heard many times
  // plays this clip and each take in turn, so it does not grate.
  std::vector<std::shared_ptr<const AudioClip>> takes = {};

  double seconds() const { return channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
