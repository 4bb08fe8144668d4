#pragma once
// A sound channel on a scene object: its own clip, plus one-shots played over it.
// A channel remembers the screen that last played on it; one that stops with its
// screen (the loops a screen starts on a channel that outlives it) fades out when
// that screen is left, whatever was playing it.

#include <string>

#include "platform/audio_clip.h"
#include "platform/audio_output.h"
#include "platform/component.h"

namespace platform {

class AudioChannel : public Component {
 public:
  AudioClipRef clip;
  bool playOnStart = false;

  // Starts `clip` from its beginning; nothing without a clip.
  void play();
  // Plays `oneShot` once over whatever the channel plays; its own clip is not changed.
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  void stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  AudioBus bus() const { return bus_; }
  void setBus(AudioBus bus);

  bool stopsWithScreen = false;
  // The screen that was current when the channel last started a sound; empty before.
  const std::string& ownerScreen() const { return ownerScreen_; }

  ChannelId id() const { return id_; }
  std::string_view typeName() const override { return "AudioChannel"; }
  bool needsTick() const override { return false; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onScreenLeft(std::string_view screen) override;

 private:
  AudioOutput& output() const;
  void claim();

  ChannelId id_ = 0;
  float volume_ = 1;
  bool loop_ = false;
  AudioBus bus_ = AudioBus::kEffects;
  std::string ownerScreen_;
};

}  // namespace platform
