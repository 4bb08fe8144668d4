#pragma once
// AudioOutput on an SDL audio device.
//  - the device is opened at the mixer's format (44.1 kHz stereo 16-bit; SDL
//    converts for the hardware), and the shared AudioMixer renders the whole
//    mix in the device's callback, limiter included
//  - clips in another format are converted once (SDL_AudioCVT) and kept
//  - with no audio device the game runs silent: one log line, then every call is a no-op

#include <SDL.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_output.h"
#include "platform/services/log.h"

namespace platform::sdl {

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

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

  // Once a frame, after the runtime's: frees the clips of sounds that have ended,
  // here rather than on the audio thread.
  void update();
  bool silent() const { return !open_; }
  // Voices and one-shots still audible, fading ones included.
  std::size_t soundingCount() const;

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  bool openDevice();
  void closeDevice();
  // Fades every sound out and waits (briefly) until it has been heard.
  void fadeOutEverything();
  void goSilent(const char* why);
  // The clip in the mixer's format, or null (reported once) when it cannot be played.
  AudioClipRef playable(const AudioClipRef& clip);

  Log& log_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool open_ = false;
  bool silenceReported_ = false;
  mutable std::mutex mixing_;  // held round every mixer call, on both threads, never for long
  AudioMixer mixer_;
  std::vector<AudioClipRef> ended_;
  std::map<const AudioClip*, std::pair<AudioClipRef, AudioClipRef>> converted_;  // source, converted or null
};

}  // namespace platform::sdl
