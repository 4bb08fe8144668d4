/*
 * Converts between stored integers, whole percents and the fractions the mixer takes. Reading
 * fetches three keys and puts a default in place of a missing or unusable value, while writing
 * hands all three over in one batch. The mute and volume checks share one set of reported keys.
 */
#include "shell/audio_levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace shell {
namespace {

// Never a stored value: tells "not there (or not a number)" from anything written.
constexpr std::int32_t kAbsent = std::numeric_limits<std::int32_t>::min();

}  // namespace

platform::MixLevels AudioLevels::mix() const {
  return {.muted = muted,
          .music = static_cast<float>(musicPercent) / kFullVolume,
          .effects = static_cast<float>(effectsPercent) / kFullVolume};
}

int stepVolume(int percent, int steps) {
  // Integer division drops to the step below before moving, so an off-step 47 goes up to 50 but
  // down to 30.
  const int stepped = (percent / kVolumeStep + steps) * kVolumeStep;
  return std::clamp(stepped, 0, kFullVolume);
}

int AudioLevelStore::readPercent(std::string_view key) {
  const std::int32_t value = settings_.getInt(key, kAbsent);
  // A missing key takes the default without a log line.
  if (value == kAbsent) return kFullVolume;
  if (value >= 0 && value <= kFullVolume) return value;
  // The insert succeeds only the first time a key is seen, which limits the logging to once per
  // key.
  if (reported_.insert(std::string(key)).second)
    log_.line(fmt::format("Setting {} holds {}, not 0..{}; using {}", key, value, kFullVolume, kFullVolume));
  return kFullVolume;
}

AudioLevels AudioLevelStore::read() {
  AudioLevels levels;
  const std::int32_t mute = settings_.getInt(kMuteKey, kAbsent);
  if (mute == 1) {
    levels.muted = true;
  } else if (mute != 0 && mute != kAbsent && reported_.insert(std::string(kMuteKey)).second) {
    log_.line(fmt::format("Setting {} holds {}, not 0 or 1; sound stays on", kMuteKey, mute));
  }
  levels.musicPercent = readPercent(kMusicVolumeKey);
  levels.effectsPercent = readPercent(kEffectsVolumeKey);
  return levels;
}

bool AudioLevelStore::write(const AudioLevels& levels) {
  const platform::Setting batch[] = {{kMuteKey, levels.muted ? 1 : 0},
                                     {kMusicVolumeKey, levels.musicPercent},
                                     {kEffectsVolumeKey, levels.effectsPercent}};
  return settings_.setInts(batch);
}

}  // namespace shell
