#include "platform/headless/recording_audio.h"

#include <algorithm>

namespace platform::headless {

void RecordingAudio::record(AudioEvent event) {
  event.time = now_();
  events_.push_back(std::move(event));
}

void RecordingAudio::play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) {
  record({AudioAction::Play, channel, clip ? clip->name : "", 0, loop, volume});
  voices_[channel] = {now_(), clip ? clip->seconds() : 0, loop};
}

void RecordingAudio::playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) {
  record({AudioAction::OneShot, channel, clip ? clip->name : "", 0, false, volume});
}

void RecordingAudio::stop(ChannelId channel) {
  record({AudioAction::Stop, channel, "", 0, false, 1});
  voices_.erase(channel);
}

bool RecordingAudio::isPlaying(ChannelId channel) const {
  const auto it = voices_.find(channel);
  if (it == voices_.end()) return false;
  return it->second.loop || now_() < it->second.startedAt + it->second.seconds;
}

void RecordingAudio::setVolume(ChannelId channel, float volume) {
  record({AudioAction::SetVolume, channel, "", 0, false, volume});
}

void RecordingAudio::setLoop(ChannelId channel, bool loop) {
  record({AudioAction::SetLoop, channel, "", 0, loop, 1});
  if (auto it = voices_.find(channel); it != voices_.end()) it->second.loop = loop;
}

void RecordingAudio::release(ChannelId channel) {
  record({AudioAction::Release, channel, "", 0, false, 1});
  voices_.erase(channel);
}

void RecordingAudio::reset() {
  record({AudioAction::Reset, 0, "", 0, false, 1});
  voices_.clear();
}

std::vector<std::string> RecordingAudio::played(ChannelId channel) const {
  std::vector<std::string> names;
  for (const auto& event : events_)
    if (event.channel == channel && (event.action == AudioAction::Play || event.action == AudioAction::OneShot))
      names.push_back(event.clip);
  return names;
}

int RecordingAudio::count(AudioAction action, ChannelId channel) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& event) {
    return event.action == action && event.channel == channel;
  }));
}

int RecordingAudio::resets() const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [](const AudioEvent& event) { return event.action == AudioAction::Reset; }));
}

}  // namespace platform::headless
