// The player's levels: the main menu's mute, the settings screen's rows, and what a saved
// value out of range reads as.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "menu_game.h"
#include "platform/headless/recording_audio.h"
#include "shell/audio_levels.h"
#include "shell/main_menu.h"

namespace menu_test {
namespace {

// Follows the player's sound levels from the buttons to the mixer, the saved settings and the
// captions. The mute test listens to the recorded signal itself, using this peak to tell sound
// from silence. The settings test presses the volume rows and compares the screen, the store and
// the mix. The last test needs no game and reads saved values straight through the level store.
int peakFrom(const std::vector<std::int16_t>& signal, std::size_t fromSample) {
  int peak = 0;
  // Each sample is widened to int first, so -32768 becomes 32768, which 16 bits cannot hold. A
  // start at or past the end leaves the peak at 0.
  for (std::size_t i = fromSample; i < signal.size(); ++i) peak = std::max(peak, std::abs(int{signal[i]}));
  return peak;
}

TEST(AudioLevels, TheMenusMuteSilencesEverythingWithinAFrameTheUnguardedSoundsIncluded) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  shell::GameManager& gm = *g.game.controller();
  auto& audio = g.game.backend().recordedAudio();
  audio.recordSignal();
  gm.PlayIntro();    // unguarded, on the music bus
  gm.PlayGoodSun();  // unguarded, on the effects channel
  gm.PlayBonus1BG();
  g.game.backend().advance(0.3);
  // Without this check, the silence expected below would also pass in a game that never made a
  // sound.
  ASSERT_GT(peakFrom(audio.signal(), 0), 1000) << "something plays before the mute";
  ASSERT_TRUE(g.press(shell::kMuteButton));  // the click lands in its second frame
  // The signal's length serves as a time mark. The one frame after this mark may still carry
  // sound; from the next mark on, every sample must be 0.
  const std::size_t muted = audio.signal().size();
  g.game.backend().step();  // one frame later
  const std::size_t oneFrameOn = audio.signal().size();
  g.game.backend().advance(1);
  EXPECT_EQ(peakFrom(audio.signal(), oneFrameOn), 0) << "nothing is heard from the frame after the mute";
  // Shows that the step really recorded samples, so the two marks are a frame apart.
  EXPECT_GT(oneFrameOn, muted);
  EXPECT_TRUE(gm.Levels().muted);
  EXPECT_EQ(g.game.backend().settings().getInt(shell::kMuteKey, -1), 1);
  EXPECT_EQ(g.text(std::string(shell::kMuteButton) + "/Caption"), "SOUND OFF");
  EXPECT_EQ(g.game.backend().settings().getInt(shell::kSoundKey, 0), 0) << "the sound switch's key is not touched";

  ASSERT_TRUE(g.press(shell::kMuteButton));
  // Measured from here on, so the loud part before the mute cannot satisfy the check.
  const std::size_t unmuted = audio.signal().size();
  g.game.backend().advance(0.3);
  EXPECT_GT(peakFrom(audio.signal(), unmuted), 1000) << "the music is back";
}

TEST(AudioLevels, TheSettingsScreenStepsTheVolumesHeldToTheirEndsAndSavesThem) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& backend = g.game.backend();
  ASSERT_TRUE(g.press(names::kSettingsButton));
  ASSERT_TRUE(g.game.runUntilScreen(names::kSettings));
  const auto value = [&](std::string_view row) { return g.text(std::string(row) + "/Value"); };
  EXPECT_EQ(value("Music"), "100 %");
  // Music goes 90, 80, 90, 80. Effects go 90, 100, 100, 90: the second step up is held at 100, and
  // if it had counted to 110 the last step down would show 100 and not 90.
  for (const char* control : {"Music/Down", "Music/Down", "Effects/Down", "Music/Up", "Music/Down", "Effects/Up",
                              "Effects/Up", "Effects/Down"})
    ASSERT_TRUE(g.press(control)) << control;
  EXPECT_EQ(value("Music"), "80 %");
  EXPECT_EQ(value("Effects"), "90 %") << "a step up from full stays full";
  // The fallback of -1 is no valid level, so a key that was never saved fails here.
  EXPECT_EQ(backend.settings().getInt(shell::kMusicVolumeKey, -1), 80);
  EXPECT_EQ(backend.settings().getInt(shell::kEffectsVolumeKey, -1), 90);
  platform::MixLevels mix = backend.recordedAudio().mixLevels();
  EXPECT_FLOAT_EQ(mix.music, 0.8f);
  EXPECT_FLOAT_EQ(mix.effects, 0.9f);
  // Eight steps take 80 down to 0; the other four check that it stays there.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(g.press("Music/Down"));
  EXPECT_EQ(value("Music"), "0 %");
  EXPECT_FLOAT_EQ(backend.recordedAudio().mixLevels().music, 0.0f);
  // The mute row, then Back: the main menu's one-press mute shows it.
  ASSERT_TRUE(g.press("Mute/Choose"));
  // The caption tells the state of the sound and not of the mute, so OFF goes with muted being
  // true.
  EXPECT_EQ(g.text("Mute/Choose/Caption"), "OFF");
  EXPECT_TRUE(backend.recordedAudio().mixLevels().muted);
  EXPECT_EQ(backend.settings().getInt(shell::kMuteKey, -1), 1);
  backend.pressKey(platform::Key::Back);
  ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu));
  backend.step();
  EXPECT_EQ(g.text(std::string(shell::kMuteButton) + "/Caption"), "SOUND OFF");
}

TEST(AudioLevels, ASavedLevelOutOfRangeReadsAsTheDefaultLoggedOnce) {
  struct Case {
    std::string_view key;
    std::int32_t value;
    shell::AudioLevels expected;
    bool logged;
  };
  // Values at the edge of a range are kept, such as effects at 0. Values outside are replaced by
  // the default and not pulled to the nearest end: effects at -5 do not read as 0.
  const Case cases[] = {
      {shell::kMuteKey, 1, {.muted = true}, false},
      {shell::kMuteKey, 2, {}, true},
      {shell::kMusicVolumeKey, 40, {.musicPercent = 40}, false},
      {shell::kMusicVolumeKey, 101, {}, true},
      {shell::kEffectsVolumeKey, -5, {}, true},
      {shell::kEffectsVolumeKey, 0, {.effectsPercent = 0}, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own settings, log and level store, so neither values nor log lines carry
    // over.
    platform::MemorySettingsStore settings;
    platform::CaptureLog log;
    settings.setInt(c.key, c.value);
    shell::AudioLevelStore store(settings, log);
    EXPECT_EQ(store.read(), c.expected) << c.key << " = " << c.value;
    // The second read goes through the same store object and must give the same levels without
    // adding a log line.
    EXPECT_EQ(store.read(), c.expected) << c.key << " = " << c.value;
    EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.key << " = " << c.value << ": logged once, not per read";
  }
}

}  // namespace
}  // namespace menu_test
