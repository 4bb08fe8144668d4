#pragma once
// An audio output that records every call, with the game time it came at, and
// runs the same mixer as the real output in game time: a voice counts as
// playing while the mixer sounds it. With `recordSignal` on it also keeps the
// mixed signal, limiter and fades included, so tests can listen to the mix.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

namespace platform::headless {

enum class AudioAction : std::uint8_t { Play, OneShot, Stop, SetVolume, SetLoop, Release, Reset, SetBus, SetMix };

struct AudioEvent {
  AudioAction action;
  ChannelId channel = 0;  // 0 for Reset
  std::string clip;       // Play and OneShot
  double time = 0;
  bool loop = false;
  float volume = 1;
};

class RecordingAudio final : public AudioOutput {
 public:
  explicit RecordingAudio(std::function<double()> now) : now_(std::move(now)) {}

  void beginFrame() override;
  void play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) override;
  void playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) override;
  void stop(ChannelId channel) override;
  bool isPlaying(ChannelId channel) const override;
  void setVolume(ChannelId channel, float volume) override;
  void setLoop(ChannelId channel, bool loop) override;
  void setBus(ChannelId channel, AudioBus bus) override;
  void setMixLevels(const MixLevels& levels) override;
  void release(ChannelId channel) override;
  void reset() override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // Clip names started on `channel` (as its voice or as one-shots), oldest first.
  std::vector<std::string> played(ChannelId channel) const;
  int count(AudioAction action, ChannelId channel) const;
  int resets() const;
  const MixLevels& mixLevels() const { return mixer_.mixLevels(); }
  // Voices and one-shots the mix still sounds at the present game time, fading ones included.
  std::size_t soundingCount() const;
  void clear() { events_.clear(); }

  // From now on keeps the mix (44.1 kHz interleaved stereo) up to the game time of the last call.
  void recordSignal();
  const std::vector<std::int16_t>& signal() const;

 private:
  void record(AudioEvent event);
  void catchUp() const;  // mixes or skips up to the present game time

  std::function<double()> now_;
  std::vector<AudioEvent> events_;
  mutable AudioMixer mixer_;
  mutable std::size_t mixedFrames_ = 0;
  bool recording_ = false;
  mutable std::vector<std::int16_t> signal_;
};

}  // namespace platform::headless
