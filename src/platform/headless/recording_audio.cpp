/*
 * Logs each audio command and passes it on to a mixer that runs in game time. Commands and state
 * queries first call catchUp, which moves the mixer to the present, so a change takes effect at
 * the moment it was made. The same step either skips the elapsed sound or, while recording,
 * appends it to the signal.
 */
#include "platform/headless/recording_audio.h"

#include <algorithm>
#include <cmath>

namespace platform::headless {

void RecordingAudio::catchUp() const {
  // Derived from total time, not summed per call, so rounding does not build up: at 44.1 kHz, 0.5
  // s is frame 22050. Negative times become 0 before the unsigned cast.
  const auto now = static_cast<std::size_t>(std::max(0.0, std::round(now_() * AudioMixer::kSampleRate)));
  if (now <= mixedFrames_) return;
  const std::size_t frames = now - mixedFrames_;
  // Advances for skipped and rendered sound alike, so recording can begin at any point.
  mixedFrames_ = now;
  if (!recording_) {
    mixer_.skip(frames);  // hours of game time cost nothing when nobody listens
    return;
  }
  const std::size_t from = signal_.size();
  // Two samples per stereo frame: 735 new frames add 1470 samples, and only that new tail is
  // rendered.
  signal_.resize(from + 2 * frames);
  mixer_.render(std::span(signal_).subspan(from));
}

void RecordingAudio::record(AudioEvent event) {
  // Must come before the caller changes the mixer, or the sound up to now would be mixed with the
  // new state.
  catchUp();
  event.time = now_();
  events_.push_back(std::move(event));
}

void RecordingAudio::beginFrame() {
  catchUp();
  mixer_.beginFrame();
}

void RecordingAudio::play(ChannelId channel, const AudioClipRef& clip, bool loop, float volume) {
  // The 0 is a placeholder that record() replaces with the game time; a null clip is logged under
  // an empty name.
  record({AudioAction::Play, channel, clip ? clip->name : "", 0, loop, volume});
  mixer_.play(channel, clip, loop, volume);
}

void RecordingAudio::playOneShot(ChannelId channel, const AudioClipRef& clip, float volume) {
  record({AudioAction::OneShot, channel, clip ? clip->name : "", 0, false, volume});
  mixer_.playOneShot(channel, clip, volume);
}

void RecordingAudio::stop(ChannelId channel) {
  record({AudioAction::Stop, channel, "", 0, false, 1});
  mixer_.stop(channel);
}

bool RecordingAudio::isPlaying(ChannelId channel) const {
  catchUp();
  return mixer_.isPlaying(channel);
}

void RecordingAudio::setVolume(ChannelId channel, float volume) {
  record({AudioAction::SetVolume, channel, "", 0, false, volume});
  mixer_.setVolume(channel, volume);
}

void RecordingAudio::setLoop(ChannelId channel, bool loop) {
  record({AudioAction::SetLoop, channel, "", 0, loop, 1});
  mixer_.setLoop(channel, loop);
}

void RecordingAudio::setBus(ChannelId channel, AudioBus bus) {
  // The volume field carries the bus here: 1 for music, 0 for any other.
  record({AudioAction::SetBus, channel, "", 0, false, bus == AudioBus::kMusic ? 1.0f : 0.0f});
  mixer_.setBus(channel, bus);
}

void RecordingAudio::setMixLevels(const MixLevels& levels) {
  // Only the mute state reaches the log, as 0 when muted and 1 otherwise.
  record({AudioAction::SetMix, 0, "", 0, false, levels.muted ? 0.0f : 1.0f});
  mixer_.setMixLevels(levels);
}

std::size_t RecordingAudio::soundingCount() const {
  catchUp();
  return mixer_.soundingCount();
}

void RecordingAudio::release(ChannelId channel) {
  record({AudioAction::Release, channel, "", 0, false, 1});
  mixer_.release(channel);
}

// Clears the mixer but keeps the logged events and the recorded signal.
void RecordingAudio::reset() {
  record({AudioAction::Reset, 0, "", 0, false, 1});
  mixer_.clear();
}

void RecordingAudio::recordSignal() {
  // Skips the time before the first call, so the signal starts at this moment.
  catchUp();
  recording_ = true;
}

// Returns the live buffer, which later calls may lengthen and reallocate; iterators into it do not
// last.
const std::vector<std::int16_t>& RecordingAudio::signal() const {
  catchUp();
  return signal_;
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
