/*
 * Plays the game's sounds through an SDL audio device, which pulls mixed samples from a mixer on
 * SDL's audio thread. Calls from the game change that mixer under one mutex, `mixing_`, and the
 * device callback takes the same mutex to render. Clips the mixer cannot take as they are get
 * converted once and remembered. Without an open device the playback calls return early, so a
 * machine with no sound runs on silently. Closing comes before any unlocked use of the mixer,
 * because only then has the callback stopped.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr int kDeviceChannels = 2;
// One callback's worth: 1024 stereo frames are 2048 samples, or 4096 bytes of 16-bit audio.
constexpr int kChunkFrames = 1024;
// The 30 ms fade plus the chunks queued before it is heard: at most this long from quit to closing.
constexpr Uint64 kLongestFadeWaitMs = 120;

}  // namespace

SdlAudioOutput::SdlAudioOutput(Log& log) : log_(log) {
  // On failure `subsystem_` stays false, so `reset()` does nothing and the destructor skips the
  // matching quit.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    goSilent(SDL_GetError());
    return;
  }
  subsystem_ = true;
  openDevice();
}

SdlAudioOutput::~SdlAudioOutput() {
  fadeOutEverything();
  closeDevice();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = AudioMixer::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kDeviceChannels;
  wanted.samples = kChunkFrames;
  wanted.callback = &SdlAudioOutput::fill;
  // The callback finds this object through a raw pointer, so the object must stay at its address
  // until the device is closed.
  wanted.userdata = this;
  // No format changes allowed: SDL converts for the hardware, so the mix is always the mixer's own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    goSilent(SDL_GetError());
    return false;
  }
  open_ = true;
  // SDL opens a device paused; the callback starts running here, so everything it reads must be
  // ready by now.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::fadeOutEverything() {
  if (!open_) return;
  {
    std::lock_guard lock(mixing_);
    mixer_.fadeOutAll();
  }
  // The fades play out on the audio thread: a chunk or two, never a cut mid-sample.
  const Uint64 deadline = SDL_GetTicks64() + kLongestFadeWaitMs;
  // The lock is held only for each look and released while sleeping, or the audio thread could not
  // render the fades. The deadline ends the wait if the device stops asking for samples.
  while (SDL_GetTicks64() < deadline) {
    {
      std::lock_guard lock(mixing_);
      if (mixer_.soundingCount() == 0) break;
    }
    SDL_Delay(5);
  }
}

void SdlAudioOutput::closeDevice() {
  if (!open_) return;
  // Not under the lock: closing waits for the audio thread, which may be waiting for it.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  open_ = false;
}

void SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  const std::span samples(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
  std::lock_guard lock(output.mixing_);
  output.mixer_.render(samples);
}

void SdlAudioOutput::goSilent(const char* why) {
  open_ = false;
  // A failure repeated by later resets is logged only the first time.
  if (silenceReported_) return;
  silenceReported_ = true;
  log_.line(fmt::format("audio: no sound device, the game runs silent ({})", why));
}

AudioClipRef SdlAudioOutput::playable(const AudioClipRef& clip) {
  if (!clip) return nullptr;
  if (AudioMixer::playable(*clip)) return clip;
  // A clip that failed before is found here as null, so it is neither converted nor logged again.
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.second;

  std::shared_ptr<AudioClip> result;
  SDL_AudioCVT cvt;
  const bool usable = !clip->samples.empty() && clip->channels >= 1 && clip->channels <= 8 && clip->sampleRate > 0;
  if (usable && SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                                  AUDIO_S16SYS, kDeviceChannels, AudioMixer::kSampleRate) >= 0) {
    cvt.len = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples are
    // 2000 bytes; made stereo at the same rate they fill 4000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), clip->samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = buffer.data();
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      result = std::make_shared<AudioClip>();
      result->name = clip->name;
      result->sampleRate = AudioMixer::kSampleRate;
      result->channels = kDeviceChannels;
      // `len_cvt` is set only by a conversion that ran; otherwise the input length still holds.
      result->samples.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(std::int16_t));
      std::memcpy(result->samples.data(), buffer.data(), result->samples.size() * sizeof(std::int16_t));
      if (!AudioMixer::playable(*result)) result.reset();
    }
  }
  if (!result)
    log_.line(fmt::format("audio: sound {} cannot be played ({})", clip->name, usable ? SDL_GetError() : "no samples"));
  // The key is a bare address, so the source is stored beside the result: while the entry holds
  // it, no new clip can take that address.
  return converted_.insert_or_assign(clip.get(), std::make_pair(clip, std::move(result))).first->second.second;
}

void SdlAudioOutput::beginFrame() {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.beginFrame();
}

void SdlAudioOutput::play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) {
  if (!open_) return;
  // Converted before locking, so a long clip does not hold up the audio thread.
  const AudioClipRef sound = playable(clip);
  std::lock_guard lock(mixing_);
  if (sound) {
    mixer_.play(channel, sound, loop, volume);
  } else {
    mixer_.stop(channel);  // the channel's voice is replaced, even by nothing
  }
}

void SdlAudioOutput::playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) {
  if (!open_) return;
  const AudioClipRef sound = playable(clip);
  // Unlike `play`, an unplayable clip leaves the channel's current sound alone.
  if (!sound) return;
  std::lock_guard lock(mixing_);
  mixer_.playOneShot(channel, sound, volume);
}

void SdlAudioOutput::stop(ChannelId channel) {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.stop(channel);
}

bool SdlAudioOutput::isPlaying(ChannelId channel) const {
  if (!open_) return false;
  std::lock_guard lock(mixing_);
  return mixer_.isPlaying(channel);
}

void SdlAudioOutput::setVolume(ChannelId channel, float volume) {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.setVolume(channel, volume);
}

void SdlAudioOutput::setLoop(ChannelId channel, bool loop) {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.setLoop(channel, loop);
}

void SdlAudioOutput::setBus(ChannelId channel, AudioBus bus) {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.setBus(channel, bus);
}

// Kept while the device is closed too, so a reopened device plays at the player's levels.
void SdlAudioOutput::setMixLevels(const MixLevels& levels) {
  std::lock_guard lock(mixing_);
  mixer_.setMixLevels(levels);
}

void SdlAudioOutput::release(ChannelId channel) {
  if (!open_) return;
  std::lock_guard lock(mixing_);
  mixer_.release(channel);
}

std::size_t SdlAudioOutput::soundingCount() const {
  if (!open_) return 0;
  std::lock_guard lock(mixing_);
  return mixer_.soundingCount();
}

void SdlAudioOutput::update() {
  if (!open_) return;
  {
    std::lock_guard lock(mixing_);
    mixer_.collectEnded(ended_);
  }
  ended_.clear();  // the last references may free clips: outside the lock
}

void SdlAudioOutput::reset() {
  // With the subsystem up, this also retries a device that failed to open earlier; `closeDevice`
  // then has nothing to do.
  if (!subsystem_) return;
  closeDevice();
  mixer_.clear();  // the audio thread has stopped
  openDevice();
}

}  // namespace platform::sdl
