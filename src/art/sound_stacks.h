#pragma once
// The loudest moments of play, mixed by the same mixer the audio outputs use:
// the sound sheet writes them, and the tests check that the limiter holds them.

#include <vector>

#include "art/sound_catalogue.h"
#include "platform/audio_clip.h"

namespace art {

// The maximum-bet control's burst (a click, 22 line sounds and 3 bet sounds in
// one frame), four reels stopping in one frame, and the good sun over the
// sun-pick music at every second and a half of the loop. Throws
// std::invalid_argument naming a clip the catalogue does not hold. Each mix is
// named "stack-...".
std::vector<platform::AudioClip> worstStacks(const ClipCatalogue& clips);

}  // namespace art
