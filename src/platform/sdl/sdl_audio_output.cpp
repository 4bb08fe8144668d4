#include "platform/sdl/sdl_audio_output.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kFirstMixerChannels = 32;
constexpr int kMostMixerChannels = 256;

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

SdlAudioOutput::SdlAudioOutput(Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    goSilent(SDL_GetError());
    return;
  }
  subsystem_ = true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kChunkFrames) != 0) {
    goSilent(Mix_GetError());
    return;
  }
  openDevice();
}

SdlAudioOutput::~SdlAudioOutput() {
  if (open_) Mix_HaltChannel(-1);
  chunks_.clear();
  if (open_) Mix_CloseAudio();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::openDevice() {
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  mixers_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstMixerChannels)), MixerUse{});
  open_ = true;
}

void SdlAudioOutput::goSilent(const char* why) {
  open_ = false;
  if (silenceReported_) return;
  silenceReported_ = true;
  log_.line(fmt::format("audio: no sound device, the game runs silent ({})", why));
}

Mix_Chunk* SdlAudioOutput::chunkFor(const AudioClipRef& clip) {
  if (!clip) return nullptr;
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second.get();

  ChunkPtr chunk;
  SDL_AudioCVT cvt;
  const bool usable = !clip->samples.empty() && clip->channels >= 1 && clip->channels <= 8 && clip->sampleRate > 0;
  if (usable && SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                                  static_cast<Uint8>(channels_), frequency_) >= 0) {
    cvt.len = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
    cvt.buf =
        static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
    if (cvt.buf != nullptr) {
      std::memcpy(cvt.buf, clip->samples.data(), static_cast<std::size_t>(cvt.len));
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        const auto bytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        chunk.reset(Mix_QuickLoad_RAW(cvt.buf, bytes));
      }
      if (chunk) {
        chunk->allocated = 1;  // Mix_FreeChunk releases the converted samples with SDL_free
      } else {
        SDL_free(cvt.buf);
      }
    }
  }
  if (!chunk)
    log_.line(fmt::format("audio: sound {} cannot be played ({})", clip->name, usable ? SDL_GetError() : "no samples"));
  return chunks_.insert_or_assign(clip.get(), std::make_pair(clip, std::move(chunk))).first->second.second.get();
}

int SdlAudioOutput::start(ChannelId channel, Mix_Chunk* chunk, int loops, bool voice, float scale) {
  auto free = mixers_.begin();
  while (free != mixers_.end() && Mix_Playing(static_cast<int>(free - mixers_.begin())) != 0) ++free;
  if (free == mixers_.end()) {
    if (mixers_.size() >= kMostMixerChannels) return -1;  // too many sounds at once: drop this one
    const std::size_t first = mixers_.size();
    mixers_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))));
    if (mixers_.size() <= first) return -1;
    free = mixers_.begin() + static_cast<std::ptrdiff_t>(first);
  }
  const int mixer = static_cast<int>(free - mixers_.begin());
  *free = MixerUse{channel, voice, scale, true};
  // Volume before play, so the first samples are not heard at the last user's volume.
  Mix_Volume(mixer, mixVolume(voices_[channel].volume * scale));
  if (Mix_PlayChannel(mixer, chunk, loops) < 0) {
    free->used = false;
    return -1;
  }
  return mixer;
}

bool SdlAudioOutput::owns(ChannelId channel, int mixer, bool voice) const {
  if (mixer < 0 || static_cast<std::size_t>(mixer) >= mixers_.size()) return false;
  const MixerUse& use = mixers_[static_cast<std::size_t>(mixer)];
  return use.used && use.owner == channel && use.voice == voice;
}

void SdlAudioOutput::play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) {
  Voice& voice = voices_[channel];
  if (open_ && owns(channel, voice.mixer, true)) Mix_HaltChannel(voice.mixer);
  voice.clip = clip;
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  voice.loop = loop;
  voice.mixer = -1;
  if (!open_) return;
  if (Mix_Chunk* chunk = chunkFor(clip)) {
    voice.mixer = start(channel, chunk, loop ? -1 : 0, true, 1);
    voice.startedLooping = loop;
    voice.startedMs = SDL_GetTicks64();
  }
}

void SdlAudioOutput::playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) {
  voices_.try_emplace(channel);
  if (!open_) return;
  if (Mix_Chunk* chunk = chunkFor(clip)) start(channel, chunk, 0, false, std::clamp(volume, 0.0f, 1.0f));
}

void SdlAudioOutput::stop(ChannelId channel) {
  if (auto it = voices_.find(channel); it != voices_.end()) it->second.mixer = -1;
  if (!open_) return;
  for (std::size_t i = 0; i < mixers_.size(); ++i) {
    if (!mixers_[i].used || mixers_[i].owner != channel) continue;
    mixers_[i].used = false;
    Mix_HaltChannel(static_cast<int>(i));
  }
}

bool SdlAudioOutput::isPlaying(ChannelId channel) const {
  auto it = voices_.find(channel);
  if (!open_ || it == voices_.end()) return false;
  const int mixer = it->second.mixer;
  return owns(channel, mixer, true) && Mix_Playing(mixer) != 0;
}

void SdlAudioOutput::setVolume(ChannelId channel, float volume) {
  voices_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (std::size_t i = 0; i < mixers_.size(); ++i) {
    if (mixers_[i].used && mixers_[i].owner == channel) {
      Mix_Volume(static_cast<int>(i), mixVolume(voices_[channel].volume * mixers_[i].scale));
    }
  }
}

void SdlAudioOutput::setLoop(ChannelId channel, bool loop) {
  Voice& voice = voices_[channel];
  voice.loop = loop;
  if (!open_ || !voice.clip || !owns(channel, voice.mixer, true) || Mix_Playing(voice.mixer) == 0) return;
  if (loop) {
    Mix_ExpireChannel(voice.mixer, 0);  // cancels an end set when looping was switched off
    return;
  }
  if (!voice.startedLooping) return;
  // Let the current pass finish, then stop.
  const auto length = static_cast<Uint64>(voice.clip->seconds() * 1000);
  if (length == 0) return;
  const Uint64 intoPass = (SDL_GetTicks64() - voice.startedMs) % length;
  Mix_ExpireChannel(voice.mixer, static_cast<int>(length - intoPass));
}

void SdlAudioOutput::release(ChannelId channel) {
  stop(channel);
  voices_.erase(channel);
}

void SdlAudioOutput::update() {
  if (!open_) return;
  for (auto& [id, voice] : voices_) {
    if (!voice.loop || voice.startedLooping || !owns(id, voice.mixer, true) || Mix_Playing(voice.mixer) != 0) continue;
    if (Mix_Chunk* chunk = chunkFor(voice.clip)) {
      voice.mixer = start(id, chunk, -1, true, 1);
      voice.startedLooping = true;
      voice.startedMs = SDL_GetTicks64();
    }
  }
}

void SdlAudioOutput::reset() {
  if (!subsystem_) return;
  for (auto& [id, voice] : voices_) voice.mixer = -1;
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  const int frequency = frequency_ != 0 ? frequency_ : kFrequency;
  const Uint16 format = format_ != 0 ? format_ : AUDIO_S16SYS;
  const int channels = channels_ != 0 ? channels_ : kDeviceChannels;
  if (Mix_OpenAudio(frequency, format, channels, kChunkFrames) != 0) {
    goSilent(Mix_GetError());
    return;
  }
  const int oldFrequency = frequency_;
  const Uint16 oldFormat = format_;
  const int oldChannels = channels_;
  openDevice();
  if (frequency_ != oldFrequency || format_ != oldFormat || channels_ != oldChannels) chunks_.clear();
}

}  // namespace platform::sdl
