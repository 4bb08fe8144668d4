/*
 * Plays fixed schedules of overlapping sounds through a mixer and returns each result as a stereo
 * clip. A schedule is a list of timed starts; the mixer renders up to each start's frame before
 * that sound is triggered, so the starts have to come in time order. Each mix gets its own mixer,
 * and nothing carries over from one to the next.
 */
#include "art/sound_stacks.h"

#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio_mixer.h"

namespace art {
namespace {

using platform::AudioMixer;

constexpr platform::ChannelId kEffects = 1, kMusic = 2;

struct Start {
  std::string_view clip;
  double seconds;  // starts at the same time share a frame
  bool music = false;
};

platform::AudioClipRef need(const ClipCatalogue& clips, std::string_view name) {
  auto clip = clips.clip(name);
  if (!clip) throw std::invalid_argument("no sound clip \"" + std::string(name) + "\"");
  return clip;
}

std::size_t frameAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * AudioMixer::kSampleRate)); }

// `starts` in time order.
platform::AudioClip mixStarts(const ClipCatalogue& clips, std::string name, const std::vector<Start>& starts,
                              double seconds) {
  AudioMixer mixer;
  platform::AudioClip out{.name = std::move(name), .sampleRate = AudioMixer::kSampleRate, .channels = 2, .samples = {}};
  // `frame` counts from the start of the clip. Only the samples not yet rendered are appended, so
  // asking for a frame already passed does nothing.
  auto renderTo = [&](std::size_t frame) {
    const std::size_t from = out.samples.size();
    if (2 * frame <= from) return;
    out.samples.resize(2 * frame);
    mixer.render(std::span(out.samples).subspan(from));
  };
  double frameTime = -1;
  for (const Start& start : starts) {
    renderTo(frameAt(start.seconds));
    // Times are compared exactly: the 26 starts of the maximum bet are all at 0 and open a single
    // frame.
    if (start.seconds != frameTime) mixer.beginFrame();
    frameTime = start.seconds;
    if (start.music) {
      mixer.play(kMusic, need(clips, start.clip), true, 1);
    } else {
      mixer.playOneShot(kEffects, need(clips, start.clip), 1);
    }
  }
  // The limiter delays what it passes, so its latency is added or the end of the mix would be cut
  // off.
  renderTo(frameAt(seconds) + platform::PeakLimiter(AudioMixer::kSampleRate).latencyFrames());
  return out;
}

}  // namespace

std::vector<platform::AudioClip> worstStacks(const ClipCatalogue& clips) {
  std::vector<Start> maxBet{{"buttonClick", 0}};
  for (int i = 0; i < 22; ++i) maxBet.push_back({"increaseLines", 0});
  for (int i = 0; i < 3; ++i) maxBet.push_back({"increaseBet", 0});
  const std::vector<Start> fourStops(4, Start{"stopSpinningClip", 0});
  const double loop = need(clips, "bonus1BG")->seconds();
  std::vector<Start> goodSuns{{"bonus1BG", 0, true}};
  // Keeps 1.5 s clear before the loop's end: an 8 s loop gets suns at 0.25, 1.75, 3.25, 4.75 and
  // 6.25.
  for (double at = 0.25; at + 1.5 < loop; at += 1.5) goodSuns.push_back({"goodSun", at});

  std::vector<platform::AudioClip> stacks;
  stacks.push_back(mixStarts(clips, "stack-maxBet", maxBet, 0.6));
  stacks.push_back(mixStarts(clips, "stack-fourReelStops", fourStops, 0.4));
  stacks.push_back(mixStarts(clips, "stack-goodSunOverBonus1", goodSuns, loop));
  // The award screen: its music, the fanfare over it, the coins counting from 0.5 s.
  stacks.push_back(
      mixStarts(clips, "stack-fanfareOverAward", {{"bonus6BG", 0, true}, {"jackpotFanfare", 0}, {"coinLoop", 0.5}}, 5));
  // Each banner's jingle over the machine's song, the last reel stop, its sting and the coins.
  for (const std::string_view jingle : {"bigWinJingle", "hugeWinJingle", "megaWinJingle"}) {
    stacks.push_back(mixStarts(
        clips, "stack-" + std::string(jingle),
        {{"machineMusic", 0, true}, {"stopSpinningClip", 0.5}, {"winSting", 0.5}, {"coinLoop", 1.4}, {jingle, 1.7}},
        7));
  }
  return stacks;
}

}  // namespace art
