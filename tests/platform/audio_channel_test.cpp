// Audio channels through the recorded output of the headless backend.

#include <gtest/gtest.h>

#include "platform/audio_channel.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

using headless::AudioAction;
using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Plays clips through AudioChannel components and reads back what reached the headless backend's
// recorder, where events are kept under a channel's id. The clips hold silent mono samples,
// because just their name and length matter here: the name identifies a play in the record, the
// length decides when a voice runs out. Time passes only when a test steps or advances the
// backend.
AudioClipRef clip(const char* name, double seconds) {
  auto made = std::make_shared<AudioClip>();
  made->name = name;
  made->sampleRate = 44100;
  made->channels = 1;
  made->samples.resize(static_cast<std::size_t>(seconds * 44100));
  return made;
}

// Follows one channel's voice through running out, looping and being stopped, with a second
// channel beside it to show that neither state nor records leak across ids.
TEST(AudioChannel, OwnClipOneShotsStopAndPlayingTime) {
  HeadlessBackend backend(HeadlessConfig::sized({1280, 720}, 0.1));
  auto& channel = backend.runtime().createObject("Reels").add<AudioChannel>();
  auto& other = backend.runtime().createObject("Coins").add<AudioChannel>();
  ASSERT_NE(channel.id(), other.id());
  channel.clip = clip("spin", 0.3);
  backend.step();

  channel.play();
  channel.playOneShot(clip("click", 0.05));  // over the voice, which it leaves as it is
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_FALSE(other.isPlaying());
  // The clip lasts 0.3 s, so at 0.2 s it still sounds, and the further 0.1 s ends it.
  backend.advance(0.2);
  EXPECT_TRUE(channel.isPlaying());
  backend.advance(0.1);
  EXPECT_FALSE(channel.isPlaying());  // ran out after 0.3 s of game time

  channel.setLoop(true);
  channel.play();
  // Far beyond the clip's 0.3 s, so the voice can only still be playing because it loops.
  backend.advance(5);
  EXPECT_TRUE(channel.isPlaying());
  channel.stop();
  EXPECT_FALSE(channel.isPlaying());

  const auto& audio = backend.recordedAudio();
  // One-shots are listed among the plays in the order they were started.
  EXPECT_EQ(audio.played(channel.id()), (std::vector<std::string>{"spin", "click", "spin"}));
  // Just the explicit stop() is recorded as one; the first voice running out is not.
  EXPECT_EQ(audio.count(AudioAction::Stop, channel.id()), 1);
  EXPECT_TRUE(audio.played(other.id()).empty());
}

TEST(AudioChannel, WithoutAClipPlayIsSilentAndVolumeIsClamped) {
  HeadlessBackend backend;
  auto& channel = backend.runtime().createObject("Music").add<AudioChannel>();
  // The channel has no clip yet, and the one-shot below is null: both calls are accepted and
  // nothing reaches the output.
  channel.play();
  channel.playOneShot(nullptr);
  EXPECT_TRUE(backend.recordedAudio().played(channel.id()).empty());
  channel.setVolume(3);
  EXPECT_FLOAT_EQ(channel.volume(), 1);
  channel.setVolume(-1);
  EXPECT_FLOAT_EQ(channel.volume(), 0);
  channel.clip = clip("theme", 1);
  channel.setVolume(0.5f);
  channel.playOneShot(clip("sting", 1), 0.5f);
  // The output receives the product of the channel's volume and the one-shot's, 0.5 x 0.5, already
  // multiplied.
  EXPECT_FLOAT_EQ(backend.recordedAudio().events().back().volume, 0.25f);
}

// Covers the ends of a channel's life: starting by itself, being released along with its object,
// and being silenced by a reset of all audio.
TEST(AudioChannel, PlaysOnStartIsReleasedWithItsObjectAndResetStopsAll) {
  HeadlessBackend backend;
  SceneObject& object = backend.runtime().createObject("Bonus");
  auto& channel = object.add<AudioChannel>();
  channel.clip = clip("music", 10);
  channel.setLoop(true);
  channel.playOnStart = true;
  // Copied while the channel exists, since the reference to it cannot be used once its object is
  // destroyed.
  const ChannelId id = channel.id();
  // playOnStart takes effect when the component starts, which is in this step.
  backend.step();
  EXPECT_TRUE(channel.isPlaying());
  auto& keeper = backend.runtime().createObject("m").add<AudioChannel>();
  keeper.clip = clip("intro", 10);
  keeper.play();

  object.destroy();
  // The release is looked for after the step that follows destroy().
  backend.step();
  const auto& audio = backend.recordedAudio();
  EXPECT_EQ(audio.count(AudioAction::Release, id), 1);
  EXPECT_FALSE(audio.isPlaying(id));

  backend.runtime().resetAudio();
  EXPECT_EQ(audio.resets(), 1);
  // The clip lasts 10 s and nothing stopped this channel itself, so the silence comes from the
  // reset.
  EXPECT_FALSE(keeper.isPlaying());
}

}  // namespace
}  // namespace platform
