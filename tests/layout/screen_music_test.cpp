// The screens' songs: the menu's follows its intro, each screen's fades out before the
// next one's fades in, and a bonus round's music takes the machine's place and gives it back.

#include <gtest/gtest.h>

#include "menu_game.h"
#include "platform/headless/recording_audio.h"

namespace menu_test {
namespace {

using platform::headless::AudioAction;

// When `clip` was started on `channel` (as its voice or a one-shot); -1 if never.
double startedAt(const platform::headless::RecordingAudio& audio, platform::ChannelId channel, std::string_view clip) {
  // The first match wins, so a clip started again later still gives its first time.
  for (const auto& e : audio.events())
    if (e.channel == channel && e.clip == clip && (e.action == AudioAction::Play || e.action == AudioAction::OneShot))
      return e.time;
  // No event has a negative time, so callers test for >= 0 before doing sums with the result.
  return -1;
}

TEST(ScreenMusic, TheMenusSongFollowsItsIntroAndEachSongFadesOutBeforeTheNextComesIn) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  shell::GameManager& gm = *g.game.controller();
  auto& audio = g.game.backend().recordedAudio();
  const platform::ChannelId music = gm.ScreenMusic->id();
  const double intro = startedAt(audio, music, "introGame");
  ASSERT_GE(intro, 0);
  // Just past the intro's end: if it started at 0 and lasted 3 s, the menu's song must start
  // between 2.95 and 3.05.
  g.game.backend().advance(gm.introGame->seconds() + 0.2);
  const double menuSong = startedAt(audio, music, "menuMusic");
  ASSERT_GE(menuSong, 0) << "music follows the intro instead of silence";
  EXPECT_GE(menuSong, intro + gm.introGame->seconds() - 0.05) << "not over the intro";
  EXPECT_LE(menuSong, intro + gm.introGame->seconds() + 0.05) << "and straight after it";
  g.game.backend().advance(1);
  EXPECT_FLOAT_EQ(gm.ScreenMusic->volume(), 1) << "faded in";

  ASSERT_TRUE(g.press(names::kPlayButton));
  // Read before the clock is moved on, so the gap measured below starts at the press.
  const double left = g.game.backend().runtime().clock().time;
  g.game.backend().advance(1.2);
  const double machineSong = startedAt(audio, music, "machineMusic");
  ASSERT_GE(machineSong, 0);
  // The new song must wait for the whole fade-out; the 0.02 is slack for times that fall on
  // frames.
  EXPECT_GE(machineSong - left, shell::GameManager::kMusicFadeOutSeconds - 0.02) << "the menu's song has gone first";
  EXPECT_LE(machineSong - left, 1.0) << "and the fade is no longer than a second";
  EXPECT_TRUE(gm.ScreenMusic->isPlaying());

  // A bonus round's music replaces the machine's, and hands it back.
  gm.PlayBonus4BG();
  g.game.backend().step();
  EXPECT_FALSE(gm.ScreenMusic->isPlaying()) << "never two songs at once";
  gm.StopBonusSound();
  g.game.backend().advance(0.1);
  EXPECT_TRUE(gm.ScreenMusic->isPlaying()) << "the machine's song comes back after the round";
  EXPECT_EQ(gm.ScreenMusic->clip->name, "machineMusic");
}

TEST(ScreenMusic, TheIntroFadesWithinHalfASecondWhenTheMenuIsLeft) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& audio = g.game.backend().recordedAudio();
  audio.recordSignal();
  g.game.backend().advance(0.5);  // the intro rings
  // A copy of what has rung so far; the recording itself goes on after the press.
  const std::vector<std::int16_t> before = audio.signal();
  int ringing = 0;
  // Widened to int first, so the magnitude of the lowest 16-bit value fits too.
  for (const std::int16_t v : before) ringing = std::max(ringing, std::abs(int{v}));
  // Without a loud intro the comparison at the end would prove nothing.
  ASSERT_GT(ringing, 1000);
  ASSERT_TRUE(g.press(names::kStoreButton));
  const std::size_t left = audio.signal().size();
  g.game.backend().advance(0.5);
  // Past the 0.3 s fade the intro is gone; the store's song is only starting to rise.
  const auto& signal = audio.signal();
  int tail = 0;
  // The signal holds two channels at 44100 a second, so 2 * 44100 * 31 / 100 is 27342 values, or
  // 0.31 s; the window ends at 29988, or 0.34 s. Multiplying before dividing matters, as 31 / 100
  // alone is 0 in whole numbers.
  for (std::size_t i = left + 2 * 44100 * 31 / 100; i < left + 2 * 44100 * 34 / 100 && i < signal.size(); ++i)
    tail = std::max(tail, std::abs(int{signal[i]}));
  EXPECT_LT(tail, ringing / 20) << "the intro has faded by 0.31 s after the menu was left";
}

// An interstitial's close resets the audio: the music that played comes back, faded in, at the
// player's levels.
TEST(ScreenMusic, TheMusicComesBackAfterAnAdvertResetsTheAudio) {
  struct Case {
    const char* where;
    bool machine;
    bool round;  // a bonus round's music in place of the screen's
    // A pointer to member, so the table can name the clip before a game exists; gm.*c.song reads
    // it from the case's own game.
    platform::AudioClipRef shell::GameManager::*song;
  };
  const Case cases[] = {
      {"menu", false, false, &shell::GameManager::menuMusic},
      {"machine", true, false, &shell::GameManager::machineMusic},
      {"bonus round", true, true, &shell::GameManager::bonus4BG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    game::HeadlessGameOptions options;
    // Loads wait for completeLoads, so the advert is ready only when the test says.
    options.ads.manualLoads = true;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    shell::GameManager& gm = *g.game.controller();
    auto& audio = g.game.backend().recordedAudio();
    g.game.backend().advance(gm.introGame->seconds() + 1);
    if (c.machine) {
      ASSERT_TRUE(g.press(names::kPlayButton));
      ASSERT_TRUE(g.game.runUntilScreen(names::kGameplay));
      g.game.backend().advance(1.5);
    }
    if (c.round) gm.PlayBonus4BG();
    shell::AudioLevels levels = gm.Levels();
    levels.musicPercent = 60;
    ASSERT_TRUE(gm.SetLevels(levels));
    // Taken after the levels are set, so a reset that brings back other levels is caught at the
    // end.
    const platform::MixLevels mix = audio.mixLevels();
    const platform::ChannelId channel = c.round ? gm.BonusSounds->id() : gm.ScreenMusic->id();

    g.game.runtime().ads().completeLoads(true);
    gm.ShowInterstial();
    ASSERT_TRUE(g.game.runtime().ads().overlayShowing());
    g.game.backend().advance(2);
    // Cleared while the advert still shows, so the starts counted below belong to its close and
    // not to the set-up.
    audio.clear();
    g.game.runtime().ads().closeOverlay();
    // Recording starts right after the close, so the first sample marks the moment the advert
    // went.
    audio.recordSignal();
    g.game.backend().advance(1.2);
    ASSERT_EQ(audio.resets(), 1);
    EXPECT_EQ(audio.played(channel), std::vector<std::string>{(gm.*c.song)->name}) << "started again, once";
    EXPECT_EQ(audio.mixLevels(), mix) << "the player's levels hold";
    const auto& signal = audio.signal();
    ASSERT_GE(signal.size(), 2u * 44100 * 12 / 10);
    int heard = 0;
    // From value 88200 to 105840, which is 1.0 to 1.2 s after the close.
    for (std::size_t i = 2 * 44100; i < 2 * 44100 * 12 / 10; ++i) heard = std::max(heard, std::abs(int{signal[i]}));
    EXPECT_GT(heard, 300) << "music 1 s after the advert closed";
    // Only the screens' songs are checked for a fade; for the round's music it is enough that it
    // started once and is heard.
    if (!c.round) {
      const auto play = std::find_if(audio.events().begin(), audio.events().end(), [&](const auto& e) {
        return e.action == AudioAction::Play && e.channel == channel;
      });
      ASSERT_NE(play, audio.events().end());
      EXPECT_EQ(play->volume, 0) << "faded in, not cut in";
      EXPECT_FLOAT_EQ(gm.ScreenMusic->volume(), 1);
    }
  }
}

}  // namespace
}  // namespace menu_test
