/*
 * Mixes the sounds of many channels into interleaved 16-bit stereo. Starting a clip fills a free
 * slot of a fixed pool; render adds the active slots into a float block, runs it through the
 * limiter and converts the result. Control calls mostly set targets: volume changes glide and
 * stops become fades, both carried out frame by frame while mixing. beginFrame has to run once per
 * game frame, because one-shots of the same clip requested since its last call are merged into one
 * louder sound.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Taken off a fading sound's level at each frame, so going from 1 to 0 lasts kFadeSeconds.
constexpr float kFadeStep = static_cast<float>(1.0 / (AudioMixer::kFadeSeconds * AudioMixer::kSampleRate));
// Every volume change takes the same 10 ms, however small: a mute from a quiet level
// must not cut faster than one from full volume.
constexpr float kGlideFrames = 0.01f * AudioMixer::kSampleRate;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Decibels become an amplitude factor, so 6 dB would give about 2; the cap stops a large pile of
// requests from growing ever louder.
float stackBoost(int stacked) {
  const double db = std::min(AudioMixer::kStackMostDb, AudioMixer::kStackStepDb * stacked);
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

}  // namespace

// The pool never changes size, so pointers to its slots stay valid. The reserved capacity is also
// the limit playOneShot checks before it remembers a start.
AudioMixer::AudioMixer() : sounds_(kMostSounds), limiter_(kSampleRate) { frameStarts_.reserve(kMostSounds); }

// Mixing does not resample, so the rate must match exactly. At least one whole frame is required
// because a looping empty clip would read past its samples, and skip would divide by zero.
bool AudioMixer::playable(const AudioClip& clip) {
  return clip.sampleRate == kSampleRate && (clip.channels == 1 || clip.channels == 2) &&
         clip.samples.size() >= static_cast<std::size_t>(clip.channels);
}

std::size_t AudioMixer::frames(const Sound& sound) {
  return sound.clip->samples.size() / static_cast<std::size_t>(sound.clip->channels);
}

void AudioMixer::beginFrame() { frameStarts_.clear(); }

AudioMixer::Sound* AudioMixer::start(ChannelId channel, const AudioClipRef& clip, bool voice, bool loop, float scale) {
  if (!clip || !playable(*clip)) return nullptr;
  const auto free = std::find_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return !s.active; });
  if (free == sounds_.end()) return nullptr;  // too many sounds at once: drop this one
  Sound& sound = *free;
  sound = Sound{};
  sound.clip = clip;
  sound.owner = channel;
  sound.voice = voice;
  sound.loop = loop;
  sound.active = true;
  sound.scale = scale;
  regain(sound);
  sound.current = sound.gain;  // clips start from silence: no glide needed
  return &sound;
}

// Works out the target gain and restarts the glide from wherever the current gain is. A channel
// with no entry counts as full volume on the effects bus.
void AudioMixer::regain(Sound& sound) {
  const auto it = channels_.find(sound.owner);
  const float volume = it == channels_.end() ? 1.0f : it->second.volume;
  const AudioBus bus = it == channels_.end() ? AudioBus::kEffects : it->second.bus;
  const float level = levels_.muted ? 0.0f : clamp01(bus == AudioBus::kMusic ? levels_.music : levels_.effects);
  sound.gain = volume * level * sound.scale * sound.boost;
  sound.glideStep = std::abs(sound.gain - sound.current) / kGlideFrames;
}

// The slot stays active until the mix ends it. Repeating the call does not restart a fade already
// under way.
void AudioMixer::fadeOut(Sound& sound) {
  if (!sound.active) return;
  sound.fading = true;
  sound.loop = false;
}

AudioMixer::Sound* AudioMixer::voiceOf(ChannelId channel) const {
  const auto it = channels_.find(channel);
  if (it == channels_.end()) return nullptr;
  // A voice that ended may have left its place to another sound since.
  Sound* voice = it->second.voice;
  return voice && voice->active && voice->voice && voice->owner == channel ? voice : nullptr;
}

// The old voice fades in its own slot while the new one starts in another, so the two overlap
// briefly. One-shots on the channel play on.
bool AudioMixer::play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) {
  if (Sound* old = voiceOf(channel)) {
    fadeOut(*old);
    old->voice = false;  // the fading tail no longer counts as the voice
  }
  Channel& state = channels_[channel];
  // Set before start, which reads it to compute the first gain.
  state.volume = clamp01(volume);
  state.loop = loop;
  state.voice = start(channel, clip, true, loop, 1);
  return state.voice != nullptr;
}

// With two takes, successive calls give the clip, the first take, the second take, then the clip
// again.
const AudioClipRef& AudioMixer::nextTake(const AudioClipRef& clip) {
  if (clip->takes.empty()) return clip;
  const std::size_t take = takesPlayed_[clip.get()]++ % (clip->takes.size() + 1);
  return take == 0 ? clip : clip->takes[take - 1];
}

bool AudioMixer::playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) {
  // `volume` already holds the channel's (as AudioChannel passes it): keep the
  // one-shot's share of it, so a later setVolume scales the one-shot with its
  // channel and the channel's volume is not applied twice.
  const float channelVolume = channels_[channel].volume;
  // With the channel at 0.5 and `volume` 0.25 the share is 0.5, and regain multiplies it back to
  // 0.25. At channel volume 0 there is nothing to divide by, so `volume` itself is kept.
  const float scale = channelVolume > 0 ? clamp01(volume) / channelVolume : clamp01(volume);
  if (!clip) return false;
  for (FrameStart& started : frameStarts_) {
    const Sound& earlier = *started.sound;
    // The slot may have been reused since it was noted, so it must still hold the same take.
    if (started.clip != clip.get() || earlier.clip.get() != started.take || !earlier.active || earlier.fading) continue;
    Sound& sound = *started.sound;
    sound.scale = std::max(sound.scale, scale);
    // The second request counts as one stacked, the third as two. The sound still belongs to the
    // channel that started it.
    sound.boost = stackBoost(++started.stacked);
    regain(sound);
    sound.current = sound.gain;  // still at its first frames: no glide needed
    return true;
  }
  Sound* sound = start(channel, nextTake(clip), false, false, scale);
  if (sound && frameStarts_.size() < frameStarts_.capacity())
    frameStarts_.push_back({clip.get(), sound->clip.get(), sound, 0});
  return sound != nullptr;
}

// Covers one-shots as well as the voice. isPlaying turns false at once, though the tails are still
// heard.
void AudioMixer::stop(ChannelId channel) {
  for (Sound& sound : sounds_) {
    if (sound.active && sound.owner == channel) {
      fadeOut(sound);
      sound.voice = false;
    }
  }
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.voice = nullptr;
}

bool AudioMixer::isPlaying(ChannelId channel) const {
  const Sound* voice = voiceOf(channel);
  return voice && !voice->fading;
}

void AudioMixer::setVolume(ChannelId channel, float volume) {
  channels_[channel].volume = clamp01(volume);
  for (Sound& sound : sounds_) {
    if (sound.active && sound.owner == channel) regain(sound);
  }
}

void AudioMixer::setLoop(ChannelId channel, bool loop) {
  channels_[channel].loop = loop;
  // A voice that stops looping finishes the pass it is in.
  if (Sound* voice = voiceOf(channel); voice && !voice->fading) voice->loop = loop;
}

void AudioMixer::setBus(ChannelId channel, AudioBus bus) {
  channels_[channel].bus = bus;
  for (Sound& sound : sounds_) {
    if (sound.active && sound.owner == channel) regain(sound);
  }
}

void AudioMixer::setMixLevels(const MixLevels& levels) {
  levels_ = levels;
  for (Sound& sound : sounds_) {
    if (sound.active) regain(sound);
  }
}

// The tails outlive the channel's entry, with the gains they already have.
void AudioMixer::release(ChannelId channel) {
  stop(channel);
  channels_.erase(channel);
}

void AudioMixer::fadeOutAll() {
  for (Sound& sound : sounds_) fadeOut(sound);
}

// Cuts everything at once, without fades, and drops the audio the limiter was holding.
void AudioMixer::clear() {
  for (Sound& sound : sounds_) sound = Sound{};
  channels_.clear();
  frameStarts_.clear();
  limiter_.reset();
}

// Moving empties the slot's reference, so each ended clip is handed over once and the caller
// decides where it may be freed.
void AudioMixer::collectEnded(std::vector<AudioClipRef>& into) {
  for (Sound& sound : sounds_) {
    if (!sound.active && sound.clip) into.push_back(std::move(sound.clip));
  }
}

std::size_t AudioMixer::soundingCount() const {
  return static_cast<std::size_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return s.active; }));
}

void AudioMixer::mixInto(Sound& sound, std::span<float> block) {
  const std::vector<std::int16_t>& samples = sound.clip->samples;
  const std::size_t length = frames(sound);
  const bool stereo = sound.clip->channels == 2;
  constexpr float kScale = 1.0f / 32768.0f;
  for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
    // Checked before reading, so a clip that ends exactly with a block stays active until the next
    // block begins.
    if (sound.position >= length) {
      if (!sound.loop) {
        sound.active = false;
        return;
      }
      sound.position = 0;
    }
    // The clamp shortens the last step, so the gain lands on its target without overshooting.
    if (sound.current != sound.gain)
      sound.current += std::clamp(sound.gain - sound.current, -sound.glideStep, sound.glideStep);
    float level = sound.current * kScale;
    if (sound.fading) {
      sound.fade -= kFadeStep;
      if (sound.fade <= 0) {
        sound.active = false;
        return;
      }
      level *= sound.fade;
    }
    const std::size_t at = stereo ? 2 * sound.position : sound.position;
    block[i] += level * samples[at];
    block[i + 1] += level * samples[stereo ? at + 1 : at];
    ++sound.position;
  }
}

void AudioMixer::render(std::span<std::int16_t> stereo) {
  while (!stereo.empty()) {
    const std::size_t count = std::min(stereo.size() & ~std::size_t{1}, block_.size());
    if (count == 0) {  // an odd last sample: never a whole frame
      stereo[0] = 0;
      return;
    }
    const std::span<float> block(block_.data(), count);
    std::fill(block.begin(), block.end(), 0.0f);
    for (Sound& sound : sounds_) {
      if (sound.active) mixInto(sound, block);
    }
    limiter_.process(block);
    // The limiter keeps samples within 0.891, at most about 29195 here, so the conversion cannot
    // overflow.
    for (std::size_t i = 0; i < count; ++i) stereo[i] = static_cast<std::int16_t>(std::lround(block[i] * 32767.0f));
    stereo = stereo.subspan(count);
  }
}

// Moves every sound on by `count` frames without producing audio; glides jump to their end.
void AudioMixer::skip(std::size_t count) {
  if (count == 0) return;
  for (Sound& sound : sounds_) {
    if (!sound.active) continue;
    sound.current = sound.gain;
    const std::size_t length = frames(sound);
    if (sound.fading && static_cast<double>(count) * kFadeStep >= sound.fade) {
      sound.active = false;
    } else if (sound.fading) {
      sound.fade -= static_cast<float>(count) * kFadeStep;
    }
    if (!sound.active) continue;
    if (sound.loop) {
      // A 100-frame loop at 90, skipped by 25, continues at 15.
      sound.position = (sound.position + count) % length;
    } else if (sound.position + count < length) {
      sound.position += count;
    } else {
      sound.active = false;
    }
  }
  limiter_.reset();
}

}  // namespace platform
