#pragma once
// AudioOutput on SDL2_mixer.
//  - each ChannelId gets a mixer channel for its voice while it sounds, one-shots take any free one
//  - clips are converted once to the device's format (SDL_AudioCVT) and kept as mixer chunks
//  - with no audio device the game runs silent: one log line, then every call is a no-op

#include <map>
#include <vector>

#include "platform/audio_output.h"
#include "platform/log.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) override;
  void playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) override;
  void stop(ChannelId channel) override;
  bool isPlaying(ChannelId channel) const override;
  void setVolume(ChannelId channel, float volume) override;
  void setLoop(ChannelId channel, bool loop) override;
  void release(ChannelId channel) override;
  void reset() override;

  // Once a frame: restarts voices whose looping was switched on while they played.
  void update();
  bool silent() const { return !open_; }

 private:
  struct Voice {
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    int mixer = -1;  // mixer channel of the voice, -1 when it is not sounding
    bool startedLooping = false;
    Uint64 startedMs = 0;
  };
  struct MixerUse {
    ChannelId owner = 0;
    bool voice = false;
    float scale = 1;  // a one-shot's own volume, under its channel's
    bool used = false;
  };

  void openDevice();
  void goSilent(const char* why);
  Mix_Chunk* chunkFor(const AudioClipRef& clip);
  int start(ChannelId channel, Mix_Chunk* chunk, int loops, bool voice, float scale);
  bool owns(ChannelId channel, int mixer, bool voice) const;

  Log& log_;
  bool subsystem_ = false;
  bool open_ = false;
  bool silenceReported_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::map<ChannelId, Voice> voices_;
  std::vector<MixerUse> mixers_;
  std::map<const AudioClip*, std::pair<AudioClipRef, ChunkPtr>> chunks_;
};

}  // namespace platform::sdl
