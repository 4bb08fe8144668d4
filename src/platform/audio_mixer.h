#pragma once
// The game's final mix, shared by every audio output: each channel's voice and
// one-shots summed in float and passed through the peak limiter.
//  - a stopped or replaced sound fades out over kFadeSeconds instead of ending on a cut
//  - the same clip started again as a one-shot in one frame raises the first
//    start's gain a little (kStackStepDb, at most kStackMostDb) instead of adding a copy
//  - a one-shot clip with other takes plays them in turn
//  - volume changes glide over 10 ms whatever their size, so they do not click
// The control calls and `render` must not overlap: an output that renders on
// another thread holds a lock round both. `render` never allocates or frees:
// an ended sound keeps its clip until the control side reuses or releases it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_limiter.h"
#include "platform/audio_output.h"

namespace platform {

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;  // clips of other rates are converted by the output
  static constexpr std::size_t kMostSounds = 256;
  static constexpr double kFadeSeconds = 0.03;
  static constexpr double kStackStepDb = 1.0;
  static constexpr double kStackMostDb = 3.0;

  AudioMixer();

  // A clip the mixer can play: 44.1 kHz, mono or stereo, with samples.
  static bool playable(const AudioClip& clip);

  // The runtime's frame boundary: one-shots started from here on stack anew.
  void beginFrame();
  // False when the clip is not playable or every sound is in use.
  bool play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume);
  bool playOneShot(ChannelId channel, const AudioClipRef& clip, float volume);
  void stop(ChannelId channel);  // the voice and the one-shots fade out
  bool isPlaying(ChannelId channel) const;
  void setVolume(ChannelId channel, float volume);
  void setLoop(ChannelId channel, bool loop);
  void setBus(ChannelId channel, AudioBus bus);
  void setMixLevels(const MixLevels& levels);
  const MixLevels& mixLevels() const { return levels_; }
  void release(ChannelId channel);
  // Every sound fades out, as a stopped one does: the game is quitting.
  void fadeOutAll();
  // Silence at once and forget every channel (the mix levels stay): the device is closing.
  void clear();
  // Hands over the clips of sounds that have ended, so they are freed off the audio thread.
  void collectEnded(std::vector<AudioClipRef>& into);
  std::size_t soundingCount() const;  // voices and one-shots still audible, fading ones included

  // Audio thread: the next frames of the mix, interleaved stereo.
  void render(std::span<std::int16_t> stereo);
  // Moves time on without mixing: what ends in that time ends, loops go round.
  void skip(std::size_t frames);

 private:
  struct Sound {
    AudioClipRef clip;
    ChannelId owner = 0;
    bool voice = false;
    bool loop = false;
    bool active = false;
    bool fading = false;
    float scale = 1;  // a one-shot's share of its channel's volume
    float boost = 1;  // from starts stacked on it in one frame
    float gain = 0;   // where `current` is heading
    float current = 0;
    float glideStep = 0;  // per frame, so that `current` reaches `gain` in the glide's time
    float fade = 1;
    std::size_t position = 0;  // frames into the clip
  };
  struct Channel {
    float volume = 1;
    bool loop = false;
    AudioBus bus = AudioBus::kEffects;
    Sound* voice = nullptr;
  };
  struct FrameStart {
    const AudioClip* clip;  // as the game started it, before a take was chosen
    const AudioClip* take;  // what `sound` plays, unless it has ended and been reused since
    Sound* sound;
    int stacked;
  };
  static constexpr std::size_t kBlockFrames = 256;

  Sound* start(ChannelId channel, const AudioClipRef& clip, bool voice, bool loop, float scale);
  const AudioClipRef& nextTake(const AudioClipRef& clip);
  Sound* voiceOf(ChannelId channel) const;
  void fadeOut(Sound& sound);
  void regain(Sound& sound);
  static std::size_t frames(const Sound& sound);
  void mixInto(Sound& sound, std::span<float> block);

  std::vector<Sound> sounds_;
  std::map<ChannelId, Channel> channels_;
  std::vector<FrameStart> frameStarts_;
  std::map<const AudioClip*, std::size_t> takesPlayed_;
  std::array<float, 2 * kBlockFrames> block_{};
  PeakLimiter limiter_;
  MixLevels levels_;
};

}  // namespace platform
