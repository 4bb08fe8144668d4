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

  double seconds() const {
    return channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
