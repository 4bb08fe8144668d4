#pragma once
// The backend's sound: one voice per channel plus any number of one-shots over it.
// Channel ids come from the runtime; a backend creates its state for an id on first use.
// Both outputs mix through AudioMixer: stopped sounds fade out, the final mix is
// limited to -1 dBFS, and one clip started many times in a frame sounds once.

#include <cstdint>

#include "platform/audio_clip.h"

namespace platform {

using ChannelId = std::uint32_t;

// Which of the player's two volumes a channel follows.
enum class AudioBus : std::uint8_t { kEffects, kMusic };

// The player's levels, applied to the whole mix over every channel's own volume.
struct MixLevels {
  bool muted = false;
  float music = 1;    // 0..1
  float effects = 1;  // 0..1
  bool operator==(const MixLevels&) const = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The runtime starts a frame: what starts from here on belongs to it.
  virtual void beginFrame() = 0;

  // Starts `clip` from its beginning as the channel's own voice, replacing what it played.
  virtual void play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) = 0;
  // Plays `clip` once over the channel's voice at `volume`, the channel's volume
  // included; the voice is not changed. A later setVolume scales it with the channel.
  virtual void playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) = 0;
  // Silences the channel's voice and its one-shots.
  virtual void stop(ChannelId channel) = 0;
  // True while the channel's own voice sounds (one-shots do not count).
  virtual bool isPlaying(ChannelId channel) const = 0;
  virtual void setVolume(ChannelId channel, float volume) = 0;  // 0..1, voice and one-shots
  virtual void setLoop(ChannelId channel, bool loop) = 0;
  // The bus the channel's voice and one-shots are mixed on (effects until told).
  virtual void setBus(ChannelId channel, AudioBus bus) = 0;
  // Takes effect on every sound within the volume glide; survives `reset`.
  virtual void setMixLevels(const MixLevels& levels) = 0;
  // The channel's owner is gone: stop it and forget the id.
  virtual void release(ChannelId channel) = 0;
  // Stops every sound and reopens the output with the configuration it had.
  virtual void reset() = 0;
};

}  // namespace platform
