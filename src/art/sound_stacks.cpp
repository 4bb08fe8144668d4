/*
 * Builds short scripts of timed clip starts and plays each through a fresh AudioMixer, giving one
 * stereo clip per script. worstStacks lists what starts when, taking some times from the lengths
 * of the clips themselves; mixStarts walks the list and renders up to each start before playing
 * it. Clips are looked up through need, so a missing name ends the whole run with an exception
 * instead of leaving a quieter stack.
 */
#include "art/sound_stacks.h"

#include <algorithm>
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
  auto renderTo = [&](std::size_t frame) {
    const std::size_t from = out.samples.size();
    // Samples are interleaved stereo, so frame 100 ends at sample 200. The output only grows: a
    // start listed after a later one would sound at the later one's time, hence the time order.
    if (2 * frame <= from) return;
    out.samples.resize(2 * frame);
    mixer.render(std::span(out.samples).subspan(from));
  };
  // Below any start time used here, so the first start opens a mixer frame even at 0 seconds.
  double frameTime = -1;
  for (const Start& start : starts) {
    renderTo(frameAt(start.seconds));
    if (start.seconds != frameTime) mixer.beginFrame();
    frameTime = start.seconds;
    if (start.music) {
      mixer.play(kMusic, need(clips, start.clip), true, 1);
    } else {
      mixer.playOneShot(kEffects, need(clips, start.clip), 1);
    }
  }
  // The limiter delays the sound by its latency, so without these extra frames the end of the
  // requested span would be missing.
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
  // With an 8 s loop the suns start at 0.25, 1.75, 3.25, 4.75 and 6.25; 7.75 is left out because
  // less than 1.5 s would remain.
  for (double at = 0.25; at + 1.5 < loop; at += 1.5) goodSuns.push_back({"goodSun", at});

  std::vector<platform::AudioClip> stacks;
  stacks.push_back(mixStarts(clips, "stack-maxBet", maxBet, 0.6));
  stacks.push_back(mixStarts(clips, "stack-fourReelStops", fourStops, 0.4));
  stacks.push_back(mixStarts(clips, "stack-goodSunOverBonus1", goodSuns, loop));
  // The award screen: its music, the fanfare over it, the coins counting from 0.5 s.
  stacks.push_back(
      mixStarts(clips, "stack-fanfareOverAward", {{"bonus6BG", 0, true}, {"jackpotFanfare", 0}, {"coinLoop", 0.5}}, 5));
  // Each tier's whole show over the machine's song, as play times it: the last reel stop and
  // its sting, the coins on the sting's tail, the banner's jingle after the count-up.
  struct Tier {
    std::string_view name, run, jingle;
  };
  // A 1.2 s sting puts the coins at 1.6, 0.1 s before it ends. A sting longer than 1.6 s would put
  // them after the jingle and break the time order.
  const double coins = 0.5 + need(clips, "winSting")->seconds() - 0.1, jingleAt = 2.0;
  for (const Tier& tier :
       {Tier{"stack-winSting", "coinRunWin", ""}, Tier{"stack-bigWinJingle", "coinRunBig", "bigWinJingle"},
        Tier{"stack-hugeWinJingle", "coinRunHuge", "hugeWinJingle"},
        Tier{"stack-megaWinJingle", "coinRunMega", "megaWinJingle"}}) {
    std::vector<Start> show{{"machineMusic", 0, true}, {"stopSpinningClip", 0.5}, {"winSting", 0.5}, {tier.run, coins}};
    double ends = coins + need(clips, tier.run)->seconds();
    if (!tier.jingle.empty()) {
      show.push_back({tier.jingle, jingleAt});
      ends = std::max(ends, jingleAt + need(clips, tier.jingle)->seconds());
    }
    stacks.push_back(mixStarts(clips, std::string(tier.name), show, ends));
  }
  return stacks;
}

}  // namespace art
