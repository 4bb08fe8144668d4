#pragma once
// Writes clips as 16-bit PCM WAV files: the sound sheet that lets us listen to
// every clip the game synthesises.

#include <filesystem>

#include "art/sound_catalogue.h"
#include "platform/audio_clip.h"

namespace art {

// Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const platform::AudioClip& clip, const std::filesystem::path& file);

// `<name>.wav` for every clip, in `dir` (created when missing).
void writeSoundSheet(const ClipCatalogue& catalogue, const std::filesystem::path& dir);

}  // namespace art
