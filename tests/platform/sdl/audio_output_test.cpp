// Sound through SDL on its dummy audio device, and with no device at all.
#include "platform/sdl/sdl_audio_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/services/capture_log.h"

namespace platform::sdl {
namespace {

using ::testing::HasSubstr;

// Builds a sine clip in memory with the same value on every channel. The peak of 8000 is well
// inside the 16-bit range, and 30 seconds at 44100 make 1,323,000 frames, long enough not to run
// out during a test.
AudioClipRef tone(std::string name, double seconds, int rate = 44100, int channels = 2) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = channels;
  const auto frames = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
    for (int c = 0; c < channels; ++c) clip->samples.push_back(v);
  }
  return clip;
}

// The dummy device plays in real time on its own thread: fades end within a few buffers.
template <typename Condition>
bool soon(Condition condition) {
  // Polls every 10 ms up to 300 times, so it gives up after about three seconds, and asks once
  // more at the end.
  for (int i = 0; i < 300 && !condition(); ++i) SDL_Delay(10);
  return condition();
}

class AudioOutputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  CaptureLog log_;
};

TEST_F(AudioOutputTest, AVoiceSoundsUntilStoppedAndOneShotsDoNotCount) {
  SdlAudioOutput audio(log_);
  ASSERT_FALSE(audio.silent()) << (log_.lines().empty() ? "" : log_.lines()[0]);
  const auto music = tone("music", 30);
  const auto click = tone("click", 30, 22050, 1);  // converted to the device format

  audio.playOneShot(1, click, 1);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_EQ(audio.soundingCount(), 1u);

  audio.play(1, music, false, 0.5f);
  EXPECT_TRUE(audio.isPlaying(1));
  audio.play(1, music, true, 0.5f);  // replaces the voice: the old one fades out
  EXPECT_TRUE(audio.isPlaying(1));
  // The two are the click and the new music. The replaced voice still counts while it fades, hence
  // the wait.
  EXPECT_TRUE(soon([&] { return audio.soundingCount() == 2; })) << audio.soundingCount();
  EXPECT_FALSE(audio.isPlaying(2));

  audio.stop(1);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_TRUE(soon([&] { return audio.soundingCount() == 0; })) << "stop fades the one-shots out too";
  audio.update();
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AudioOutputTest, ChannelsAreIndependentAndReleaseForgetsOne) {
  SdlAudioOutput audio(log_);
  ASSERT_FALSE(audio.silent());
  const auto loop = tone("loop", 30);
  audio.play(1, loop, true, 1);
  audio.play(2, loop, true, 1);
  // Two loops and forty one-shots make 42. beginFrame opens a new frame each time round; without
  // it the starts would count as repeats within one frame.
  for (int i = 0; i < 40; ++i) {
    audio.beginFrame();
    audio.playOneShot(3, loop, 0.2f);  // one a frame: each sounds
  }
  EXPECT_EQ(audio.soundingCount(), 42u);
  // No beginFrame comes before these two, so they fall in the same frame as the loop's last start
  // and add no voice.
  audio.playOneShot(3, loop, 0.2f);
  audio.playOneShot(3, loop, 0.2f);
  EXPECT_EQ(audio.soundingCount(), 42u) << "more starts of one clip in a frame stack on the first";

  audio.release(1);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(2));
  audio.setVolume(2, 0.25f);
  EXPECT_TRUE(audio.isPlaying(2));

  audio.reset();
  EXPECT_FALSE(audio.silent());
  EXPECT_FALSE(audio.isPlaying(2));
  EXPECT_EQ(audio.soundingCount(), 0u);
  audio.play(2, loop, false, 1);
  EXPECT_TRUE(audio.isPlaying(2)) << "plays again after the reset";
}

TEST_F(AudioOutputTest, AClipWithoutSamplesIsReportedAndNotPlayed) {
  SdlAudioOutput audio(log_);
  ASSERT_FALSE(audio.silent());
  auto empty = std::make_shared<AudioClip>();
  empty->name = "nothing";
  // The empty clip is played twice but reported once, and the null clip adds no line of its own.
  audio.play(1, empty, false, 1);
  audio.play(1, empty, false, 1);
  audio.play(1, nullptr, false, 1);
  EXPECT_FALSE(audio.isPlaying(1));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_THAT(log_.lines()[0], HasSubstr("nothing"));
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunsSilentAfterOneLine) {
  // Must be set before the output is constructed, as the device is opened by then and silent()
  // already gives the answer.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioOutput audio(log_);
    EXPECT_TRUE(audio.silent());
    audio.play(1, tone("music", 1), true, 1);
    audio.playOneShot(1, tone("click", 0.1), 1);
    audio.setLoop(1, false);
    audio.reset();
    audio.update();
    EXPECT_FALSE(audio.isPlaying(1));
  }
  // The suite chooses the dummy driver only once, before its first test, so it has to be put back
  // here for tests that run later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The single line covers the failed start as well as all the calls made while silent.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_THAT(log_.lines()[0], HasSubstr("silent"));
}

}  // namespace
}  // namespace platform::sdl
