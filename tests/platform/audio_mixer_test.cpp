// The final mix both audio outputs share: the limiter, fades, stacked starts and
// loops, heard through the headless output's recorded signal where it matters
// that the output models them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio_limiter.h"
#include "platform/audio_mixer.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_audio.h"

namespace platform {
namespace {

// Renders known tones through the limiter, the mixer and the headless recorder, and judges the
// result by the peaks of the samples that come out. Signals are interleaved stereo, so a frame is
// two samples and an index in frames is doubled before use. What the mixer puts out passes the
// limiter, which delays it, so tests that look for a moment in the output add the limiter's
// latency. Most tones are kept low enough that the limiter does not change their level and peaks
// can be compared with plain arithmetic.
constexpr int kRate = AudioMixer::kSampleRate;

// Amplitude is a fraction of full scale and must not exceed 1, as larger values would not fit a
// 16-bit sample. The same value goes to left and right. The rate is the mixer's, so a clip's
// samples should come out without resampling.
AudioClipRef tone(double hz, double amplitude, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate); ++i) {
    const double v = amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
    const auto s = static_cast<std::int16_t>(std::lround(32767 * v));
    clip->samples.insert(clip->samples.end(), {s, s});
  }
  return clip;
}

// Takes its range in frames, end excluded, and cuts it at the end of the signal. A range wholly
// past the end gives 0, so a check for silence needs a signal that is long enough.
int peakOf(const std::vector<std::int16_t>& signal, std::size_t fromFrame, std::size_t toFrame) {
  int peak = 0;
  for (std::size_t i = 2 * fromFrame; i < std::min(2 * toFrame, signal.size()); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(signal[i])));
  return peak;
}

// Rounds instead of truncating, so a product that falls just under a whole number does not lose a
// frame.
std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

TEST(PeakLimiter, NothingLeavesAboveTheCeilingAndQuietSoundPassesUntouched) {
  // A loud case must be held at the ceiling without being crushed; a quiet one must come out
  // sample for sample as it went in.
  struct Case {
    const char* what;
    std::function<float(std::size_t)> input;
    bool loud;
  };
  // An amplitude of 4 is 20 log10(4), about +12 dB, and 0.7 is about -3 dB. The spikes are single
  // frames, 5000 apart, and the burst flips its sign every 40 frames after 3000 silent ones:
  // sudden peaks the limiter has to bring down before they leave.
  const Case cases[] = {
      {"a sine at +12 dBFS", [](std::size_t i) { return 4.0f * std::sin(0.03f * static_cast<float>(i)); }, true},
      {"lone spikes in a quiet tone",
       [](std::size_t i) { return i % 5000 == 2500 ? 8.0f : 0.2f * std::sin(0.05f * static_cast<float>(i)); }, true},
      {"a square burst out of silence", [](std::size_t i) { return i < 3000 ? 0.0f : (i / 40 % 2 ? 3.0f : -3.0f); },
       true},
      {"a sine at -3 dBFS", [](std::size_t i) { return 0.7f * std::sin(0.02f * static_cast<float>(i)); }, false},
  };
  for (const Case& c : cases) {
    // A new limiter for each case, so no gain reduction or delayed sound carries over.
    PeakLimiter limiter(kRate);
    std::vector<float> in(2 * 20000), out;
    for (std::size_t i = 0; i < in.size() / 2; ++i) in[2 * i] = in[2 * i + 1] = c.input(i);
    out = in;
    // Pieces of 512 samples are 256 stereo frames. The 40000 samples do not divide evenly and
    // leave a last piece of 64, so the limiter has to carry its state across calls of unequal
    // size.
    for (std::size_t at = 0; at < out.size(); at += 512)  // in the audio thread's pieces
      limiter.process(std::span(out).subspan(at, std::min<std::size_t>(512, out.size() - at)));
    float peak = 0;
    for (const float x : out) peak = std::max(peak, std::abs(x));
    EXPECT_LE(peak, PeakLimiter::kCeiling) << c.what;
    if (c.loud) {
      EXPECT_GT(peak, 0.8f * PeakLimiter::kCeiling) << c.what << ": limited, not silenced";
      continue;
    }
    // The latency is in frames, hence the doubling. Comparing for exact equality means the gain
    // must be exactly 1 in the quiet case; even a tiny rounding error would fail.
    const std::size_t delay = 2 * limiter.latencyFrames();
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << c.what << " at " << i;
  }
}

TEST(PeakLimiter, HoldsTheTruePeakOfAWaveWhoseSamplesMissItsCrests) {
  // A quarter-rate sine a quarter-step off: every sample sits at 1/sqrt(2) of the crest, so
  // the samples (0.85) pass a sample-peak ceiling while the wave rebuilt between them reaches 1.2.
  PeakLimiter limiter(kRate);
  std::vector<float> out(2 * 20000);
  for (std::size_t i = 0; i < out.size() / 2; ++i)
    out[2 * i] = out[2 * i + 1] =
        1.2f * static_cast<float>(std::sin(std::numbers::pi / 2 * static_cast<double>(i) + std::numbers::pi / 4));
  limiter.process(out);
  float samplePeak = 0;
  // Just the second half is measured, when the limiter has settled and its initial delay is past.
  for (std::size_t i = out.size() / 2; i < out.size(); ++i) samplePeak = std::max(samplePeak, std::abs(out[i]));
  // Samples sit at 1/sqrt(2) of the crest, so multiplying by sqrt(2) recovers the wave's true
  // peak: unlimited, 0.85 x 1.414 is 1.2. The extra 0.5 % allows for the limiter's estimate
  // between samples.
  EXPECT_LE(samplePeak * std::numbers::sqrt2_v<float>, PeakLimiter::kCeiling * 1.005f) << "the crests stay under";
  EXPECT_GT(samplePeak * std::numbers::sqrt2_v<float>, 0.9f * PeakLimiter::kCeiling) << "limited, not silenced";
}

// Whichever way a voice is ended, it has to fade, because cutting a wave off in mid-swing is heard
// as a click.
TEST(RecordingAudio, AVoiceEndedByTheGameRampsDownToSilence) {
  struct Case {
    const char* how;
    std::function<void(headless::RecordingAudio&)> end;
  };
  // The replacement clip has amplitude 0, so whatever is heard after the change is the old voice
  // fading.
  const Case cases[] = {
      {"stop", [](headless::RecordingAudio& audio) { audio.stop(1); }},
      {"release", [](headless::RecordingAudio& audio) { audio.release(1); }},
      {"another clip", [](headless::RecordingAudio& audio) { audio.play(1, tone(440, 0, 1), true, 1); }},
  };
  for (const Case& c : cases) {
    double now = 0;
    // The recorder reads its time from this function, so the signal advances only as the test
    // assigns to now.
    headless::RecordingAudio audio([&] { return now; });
    audio.recordSignal();
    // 441 Hz fits a whole number of cycles into 1 s, so the loop's seam would not add a jump of
    // its own.
    audio.play(1, tone(441, 0.5, 1), true, 1);
    now = 0.1;
    c.end(audio);
    now = 0.2;
    const auto& signal = audio.signal();
    // The voice is ended at 0.1 s, but the limiter delays that moment in the output by its
    // latency.
    const std::size_t end = frames(0.1) + PeakLimiter(kRate).latencyFrames();
    const int before = peakOf(signal, end - frames(0.01), end);
    // Half of full scale is about 16383, so this shows the tone was really sounding before the
    // fade is measured.
    ASSERT_GT(before, 15000) << c.how;
    // Down over about 30 ms: each 5 ms quieter than the last, then nothing.
    int previous = before;
    for (double at = 0.005; at < AudioMixer::kFadeSeconds; at += 0.005) {
      const int slice = peakOf(signal, end + frames(at), end + frames(at + 0.005));
      EXPECT_LT(slice, previous) << c.how << " at " << at << " s";
      previous = slice;
    }
    // A straight ramp over 30 ms has a sixth of its level left at 25 ms, where the last slice
    // starts, so the last slice must be below that.
    EXPECT_LT(previous, before / 6) << c.how;
    // One millisecond of margin after the fade, then exactly zero up to the end of the signal.
    EXPECT_EQ(peakOf(signal, end + frames(AudioMixer::kFadeSeconds + 0.001), frames(0.2)), 0) << c.how;
  }
}

// Starts of one clip within a frame are merged into a single sound, even across channels;
// otherwise 25 coins landing together would be 25 times as loud.
TEST(AudioMixer, OneClipStartedManyTimesInAFrameSoundsOnceALittleLouder) {
  const auto click = tone(1000, 0.05, 0.05);  // quiet: the limiter stays out of it
  // Returns the peak after a number of starts. beginFrame() is what separates frames for the
  // mixer, so leaving it out puts all starts into one. The channels alternate between 1 and 2 to
  // show that merging goes by clip, not by channel.
  auto peakOfStarts = [&](int starts, bool oneFrame) {
    AudioMixer mixer;
    for (int i = 0; i < starts; ++i) {
      if (!oneFrame) mixer.beginFrame();
      mixer.playOneShot(1 + static_cast<ChannelId>(i % 2), click, 1);
    }
    std::vector<std::int16_t> out(2 * frames(0.06));
    mixer.render(out);
    return peakOf(out, 0, frames(0.06));
  };
  const double one = peakOfStarts(1, true);
  ASSERT_GT(one, 1500);
  struct Case {
    int starts;
    double db;
  };
  // Each extra start adds 1 dB: two starts give a factor of 1.122, three 1.259, four 1.413, and 25
  // the same as four.
  for (const Case c : {Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{25, 3}}) {  // the boost stops at +3 dB
    EXPECT_NEAR(peakOfStarts(c.starts, true) / one, std::pow(10, c.db / 20), 0.01) << c.starts << " starts";
  }
  // Nothing is rendered between these frames, so the three sounds begin on the same sample and add
  // up in phase to three times the peak.
  EXPECT_NEAR(peakOfStarts(3, false) / one, 3, 0.01) << "starts in separate frames each sound";
}

TEST(AudioMixer, AOneShotPlaysAtTheVolumeGivenAndFollowsItsChannelsVolume) {
  // The channel's volume comes with the one-shot's (as AudioChannel passes it): applied once.
  AudioMixer mixer;
  const auto clip = tone(441, 0.4, 1);
  mixer.setVolume(1, 0.5f);
  // The channel is at 0.5 and the one-shot at 0.5, so the mixer is handed 0.25 and must not apply
  // the channel's volume again, which would give 0.125.
  mixer.playOneShot(1, clip, 0.5f * 0.5f);
  std::vector<std::int16_t> out(2 * frames(0.2));
  mixer.render(out);
  // The first half is left out so that a volume still settling, and the limiter's delay, do not
  // count.
  EXPECT_NEAR(peakOf(out, frames(0.1), frames(0.2)), 0.25 * 0.4 * 32767, 60);
  // The channel doubles from 0.5 to 1, so the one-shot already sounding doubles too, from 0.25 to
  // its own 0.5.
  mixer.setVolume(1, 1);
  mixer.render(out);
  EXPECT_NEAR(peakOf(out, frames(0.1), frames(0.2)), 0.5 * 0.4 * 32767, 60);
}

// The player's music and effects levels multiply the channel's volume without replacing it, and
// muting silences both buses whatever their levels say.
TEST(AudioMixer, ThePlayersLevelsScaleEachBusOverTheChannelsOwnVolumeWithinAFrame) {
  struct Case {
    const char* what;
    MixLevels levels;
    double music, effects;  // the level each bus is heard at
  };
  const Case cases[] = {
      {"full", {}, 1, 1},
      {"music at half", {.music = 0.5f}, 0.5, 1},
      {"effects off", {.effects = 0}, 1, 0},
      {"muted, the volumes kept", {.muted = true, .music = 0.7f}, 0, 0},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    // Channel 2 goes on the music bus; channel 1 is left on its default, which the results show to
    // be effects.
    mixer.setBus(2, AudioBus::kMusic);
    mixer.setVolume(1, 0.8f);
    mixer.play(1, tone(441, 0.4, 1), true, 0.8f);  // an effect loop, at its own 80 %
    std::vector<std::int16_t> out(2 * frames(0.1));
    // Rendered once at full levels first, so the levels set next have to act on a sound already
    // playing.
    mixer.render(out);
    mixer.setMixLevels(c.levels);
    mixer.render(out);  // a frame later, the glide is over
    EXPECT_NEAR(peakOf(out, frames(0.02), frames(0.1)), c.effects * 0.8 * 0.4 * 32767, 60) << c.what;
    // The stopped loop still fades for about 30 ms, so the music is measured from 0.05 s, when the
    // loop is gone.
    mixer.stop(1);
    mixer.playOneShot(2, tone(441, 0.4, 1), 1);  // a music one-shot on its own channel
    mixer.render(out);
    EXPECT_NEAR(peakOf(out, frames(0.05), frames(0.1)), c.music * 0.4 * 32767, 60) << c.what;
  }
}

// A mute from any level falls over the same 10 ms: a quiet one must not cut faster.
TEST(AudioMixer, AMuteFromAnyVolumeRampsOverTenMilliseconds) {
  for (const float volume : {1.0f, 0.3f, 0.05f}) {
    AudioMixer mixer;
    mixer.play(1, tone(2205, 0.05, 1), true, volume);  // quiet: the limiter stays out of it
    std::vector<std::int16_t> out(2 * frames(0.1));
    mixer.render(std::span(out).first(2 * frames(0.05)));
    mixer.setMixLevels({.muted = true});
    mixer.render(std::span(out).subspan(2 * frames(0.05)));
    const std::size_t muted = frames(0.05) + PeakLimiter(kRate).latencyFrames();
    const int before = peakOf(out, muted - frames(0.005), muted);
    ASSERT_GT(before, 0.9 * volume * 0.05 * 32767) << volume;
    // Half way through the ramp about half the level is left; after it, nothing.
    EXPECT_NEAR(peakOf(out, muted + frames(0.004), muted + frames(0.006)), 0.6 * before, 0.1 * before) << volume;
    EXPECT_EQ(peakOf(out, muted + frames(0.0105), frames(0.1)), 0) << volume;
  }
}

TEST(AudioMixer, AOneShotWithOtherTakesPlaysThemInTurn) {
  auto stop = std::make_shared<AudioClip>(*tone(1000, 0.1, 0.05));
  // The clip itself counts as the first take. The three have amplitudes 0.1, 0.2 and 0.3, so the
  // peak tells which one was played.
  stop->takes = {tone(1000, 0.2, 0.05), tone(1000, 0.3, 0.05)};
  AudioMixer mixer;
  std::vector<int> heard;
  // Four rounds over three takes show the turn wrapping to the first. Each round renders 0.06 s,
  // longer than a 0.05 s take, so the rounds do not overlap.
  for (int i = 0; i < 4; ++i) {
    mixer.beginFrame();
    mixer.playOneShot(1, stop, 1);
    mixer.playOneShot(1, stop, 1);  // stacked on the take just started: it does not move the turn on
    std::vector<std::int16_t> out(2 * frames(0.06));
    mixer.render(out);
    // Two starts in a frame are 1 dB louder, a factor of 10^0.05; dividing by that and by the
    // first take's peak leaves 1, 2 or 3.
    heard.push_back(static_cast<int>(std::lround(peakOf(out, 0, frames(0.06)) / (0.1 * 32767 * std::pow(10, 0.05)))));
  }
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 1}));
}

// Here the runtime's own step marks the frames for the mixer, without the test calling
// beginFrame().
TEST(HeadlessBackend, TheRuntimesFramesDecideWhichStartsShareAFrame) {
  headless::HeadlessBackend backend;
  auto& audio = backend.recordedAudio();
  audio.recordSignal();
  // 1200 / 60 is 20 cycles per frame. The clip's 0.2 s span twelve frames, so the first click is
  // still sounding when the second starts.
  const auto click = tone(1200, 0.05, 0.2);  // whole cycles in a 1/60 s frame: the two clicks add in phase
  backend.stepBy(1 / 60.0);
  audio.playOneShot(1, click, 1);
  audio.playOneShot(1, click, 1);  // the same frame: one click, 1 dB up
  backend.stepBy(1 / 60.0);
  const std::size_t firstEnd = audio.signal().size() / 2;
  audio.playOneShot(2, click, 1);  // the next frame: a second click over the first
  backend.stepBy(1 / 60.0);
  const auto& signal = audio.signal();
  const double stacked = peakOf(signal, 0, firstEnd), added = peakOf(signal, firstEnd, signal.size() / 2);
  EXPECT_NEAR(stacked / (0.05 * 32767), std::pow(10, 1 / 20.0), 0.02);
  // The stacked click is at 1.122 and the new one at 1, so the peak grows by 2.122 / 1.122, about
  // 1.89.
  EXPECT_NEAR(added / stacked, 1 + std::pow(10, -1 / 20.0), 0.05);
}

// Follows the mixer's bookkeeping by skipping through time instead of rendering it.
TEST(AudioMixer, ALoopSwitchedOffFinishesItsPassAndOneShotsEndWithTheirClip) {
  AudioMixer mixer;
  const auto loop = tone(441, 0.1, 0.1);
  mixer.play(1, loop, true, 1);
  mixer.playOneShot(2, loop, 1);
  // 0.25 s of a 0.1 s loop is two passes and half of a third.
  mixer.skip(frames(0.25));
  EXPECT_TRUE(mixer.isPlaying(1));
  EXPECT_EQ(mixer.soundingCount(), 1u) << "the one-shot ended after its 0.1 s";
  mixer.setLoop(1, false);
  // The third pass is now at 0.09 s of 0.1; the next 0.02 s takes it over the end, and with
  // looping off it does not start again.
  mixer.skip(frames(0.04));
  EXPECT_TRUE(mixer.isPlaying(1)) << "the pass under way plays to its end";
  mixer.skip(frames(0.02));
  EXPECT_FALSE(mixer.isPlaying(1));
  EXPECT_EQ(mixer.soundingCount(), 0u);
  EXPECT_FALSE(mixer.play(1, std::make_shared<AudioClip>(), false, 1)) << "a clip without samples";
}

// Quitting fades every voice and one-shot out over the fade, never a cut.
TEST(AudioMixer, FadingEverythingOutRampsEverySoundDownToSilence) {
  AudioMixer mixer;
  mixer.play(1, tone(441, 0.3, 1), true, 1);
  mixer.playOneShot(2, tone(882, 0.3, 1), 1);
  std::vector<std::int16_t> mix(2 * frames(0.2));
  const std::size_t quit = frames(0.1);
  mixer.render(std::span(mix).first(2 * quit));
  mixer.fadeOutAll();
  // The channel counts as stopped at once, although its sound is still ramping down in the output.
  EXPECT_FALSE(mixer.isPlaying(1));
  mixer.render(std::span(mix).subspan(2 * quit));
  // The place in the output where the fade begins, the limiter's delay included.
  const std::size_t heard = quit + PeakLimiter(kRate).latencyFrames();
  const int before = peakOf(mix, heard - frames(0.01), heard);
  ASSERT_GT(before, 10000);
  // Within the first 5 ms a ramp of about 30 ms has lost at most a sixth, so more than half the
  // level must remain; a cut would leave nothing.
  EXPECT_GT(peakOf(mix, heard, heard + frames(0.005)), before / 2) << "no cut at the quit";
  EXPECT_LT(peakOf(mix, heard + frames(0.025), heard + frames(AudioMixer::kFadeSeconds)), before / 6);
  EXPECT_EQ(peakOf(mix, heard + frames(AudioMixer::kFadeSeconds + 0.001), frames(0.2)), 0);
  EXPECT_EQ(mixer.soundingCount(), 0u);
}

// Guards the link between a channel and its voice: once a voice has run out, its channel must not
// take whatever sounds in that place next for its own.
TEST(AudioMixer, AVoiceThatEndedLeavesItsPlaceToOthersWithoutClaimingThem) {
  AudioMixer mixer;
  mixer.play(1, tone(441, 0.1, 0.05), false, 1);
  std::vector<std::int16_t> out(2 * frames(0.1));
  // 0.1 s is rendered for a clip of 0.05 s, so the voice ends and its place becomes free.
  mixer.render(out);
  EXPECT_FALSE(mixer.isPlaying(1));
  mixer.playOneShot(2, tone(441, 0.1, 1), 1);  // takes the place the voice left
  EXPECT_FALSE(mixer.isPlaying(1));
  // With a stale link this would set the other channel's one-shot looping.
  mixer.setLoop(1, true);
  mixer.play(1, tone(441, 0.1, 1), false, 1);  // must not fade the other channel's sound out
  mixer.skip(frames(0.5));
  // After 0.5 s both 1 s sounds are still running. Had play() taken the one-shot for channel 1's
  // old voice, it would have faded out and left one.
  EXPECT_EQ(mixer.soundingCount(), 2u);
}

}  // namespace
}  // namespace platform
