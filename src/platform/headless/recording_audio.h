#pragma once
// An audio output that plays nothing and records every call, with the game
// time it came at; a voice counts as playing for its clip's length (or for
// ever when it loops), measured in game time.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace platform::headless {

enum class AudioAction : std::uint8_t { Play, OneShot, Stop, SetVolume, SetLoop, Release, Reset };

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

  void play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) override;
  void playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) override;
  void stop(ChannelId channel) override;
  bool isPlaying(ChannelId channel) const override;
  void setVolume(ChannelId channel, float volume) override;
  void setLoop(ChannelId channel, bool loop) override;
  void release(ChannelId channel) override;
  void reset() override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // Clip names started on `channel` (as its voice or as one-shots), oldest first.
  std::vector<std::string> played(ChannelId channel) const;
  int count(AudioAction action, ChannelId channel) const;
  int resets() const;
  void clear() { events_.clear(); }

 private:
  struct Voice {
    double startedAt = 0;
    double seconds = 0;
    bool loop = false;
  };
  void record(AudioEvent event);

  std::function<double()> now_;
  std::vector<AudioEvent> events_;
  std::map<ChannelId, Voice> voices_;
};

}  // namespace platform::headless
