/*
 * Forwards a channel's sounds and settings to the runtime's audio output, under an id allocated on
 * awake and released on destroy. Starting a sound first records the current screen, which is how
 * leaving that screen can later stop the channel. Volume, loop and bus are also kept here, so
 * later sounds use them.
 */
#include "platform/audio_channel.h"

#include "platform/runtime.h"

namespace platform {

AudioOutput& AudioChannel::output() const { return runtime().audio(); }

void AudioChannel::awake() { id_ = runtime().allocateChannel(); }

void AudioChannel::start() {
  if (playOnStart) play();
}

void AudioChannel::onDestroy() { output().release(id_); }

void AudioChannel::onScreenLeft(std::string_view screen) {
  if (stopsWithScreen && ownerScreen_ == screen) stop();
}

void AudioChannel::claim() {
  ownerScreen_ = runtime().currentScreen();
  // Told again with every sound: an output reset forgets what it was told.
  if (bus_ != AudioBus::kEffects) output().setBus(id_, bus_);
}

void AudioChannel::play() {
  if (!clip) return;
  claim();
  output().play(id_, clip, loop_, volume_);
}

void AudioChannel::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  claim();
  // Scales by the channel's volume: 0.5 with a scale of 0.8 plays at 0.4.
  output().playOneShot(id_, oneShot, volume_ * volumeScale);
}

void AudioChannel::stop() { output().stop(id_); }

bool AudioChannel::isPlaying() const { return output().isPlaying(id_); }

void AudioChannel::setVolume(float volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  output().setVolume(id_, volume_);
}

void AudioChannel::setBus(AudioBus bus) {
  bus_ = bus;
  output().setBus(id_, bus_);
}

void AudioChannel::setLoop(bool loop) {
  loop_ = loop;
  output().setLoop(id_, loop_);
}

}  // namespace platform
