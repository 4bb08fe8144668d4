#pragma once
// The player's sound levels, saved on keys of their own beside the read-only "sound"
// switch: a master mute over everything the game plays, and music and effects volumes
// in whole steps of kVolumeStep percent. A stored value out of range reads as the
// default, logged once per key for the run.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio_output.h"
#include "platform/services/log.h"
#include "platform/services/settings_store.h"

namespace shell {

inline constexpr std::string_view kMuteKey = "x.audio.mute";              // 0 sound, 1 muted
inline constexpr std::string_view kMusicVolumeKey = "x.audio.music";      // percent
inline constexpr std::string_view kEffectsVolumeKey = "x.audio.effects";  // percent
inline constexpr int kVolumeStep = 10;
inline constexpr int kFullVolume = 100;

struct AudioLevels {
  bool muted = false;
  int musicPercent = kFullVolume;
  int effectsPercent = kFullVolume;
  bool operator==(const AudioLevels&) const = default;

  platform::MixLevels mix() const;
};

class AudioLevelStore {
 public:
  AudioLevelStore(platform::SettingsStore& settings, platform::Log& log) : settings_(settings), log_(log) {}

  AudioLevels read();
  // False when the store could not write them; what was stored stays.
  bool write(const AudioLevels& levels);

 private:
  int readPercent(std::string_view key);

  platform::SettingsStore& settings_;
  platform::Log& log_;
  std::set<std::string, std::less<>> reported_;
};

// One step up or down, held to 0..100.
int stepVolume(int percent, int steps);

}  // namespace shell
