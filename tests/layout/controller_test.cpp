// The controller on "m": the "sound" guard, the cat sounds, the interstitial.

#include <gtest/gtest.h>

#include "menu_game.h"
#include "platform/headless/recording_audio.h"

namespace menu_test {
namespace {

using platform::headless::AudioAction;

// Calls the controller's sound methods directly and reads what the recording audio noted per
// channel, so each check covers both the clip and where it was played. The first test tells the
// sounds that obey the "sound" key from those that ignore it, and the second maps ids to cat
// sounds. The last holds ad loads back by hand to follow one interstitial through an early show,
// repeated requests, a real show and its closing.
TEST(Controller, TheSoundKeySilencesOnlyTheGuardedSounds) {
  struct Case {
    std::optional<std::int32_t> sound;
    bool guardedPlay;
  };
  // Sound is on when the key is missing or 0; every other value tried, -1 included, turns it off.
  // A check for values above 0 would therefore be wrong.
  for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{-1, false}, Case{7, false}}) {
    MenuGame g;
    ASSERT_TRUE(g.start());
    // Set after the game has started, so the guard has to see a value changed while running.
    if (c.sound) g.game.backend().settings().setInt("sound", *c.sound);
    shell::GameManager& gm = *g.game.controller();
    auto& audio = g.game.backend().recordedAudio();
    // Drops what the start itself played, which would otherwise show up in the lists.
    audio.clear();
    gm.PlayButtonClick();
    gm.EnterGameButtonClick();
    gm.PlayLineIncreased();
    gm.PlayBetIncreased();
    gm.PlayDailyRewardCollect();
    gm.PlayFrogClick();
    gm.PlayCatSound(0);
    gm.PlayStartSpinning();
    gm.PlayStopSpin();
    // Eight names for nine calls: the start of the spin sound goes to its own player and is
    // counted separately below.
    const std::vector<std::string> guarded = {
        "buttonClick",     "enterClick", "increaseLines",   "increaseBet", "dailyRewardCollectClip",
        "clickFrogBonus2", "catAdd",     "stopSpinningClip"};
    EXPECT_EQ(audio.played(gm.aud->id()), c.guardedPlay ? guarded : std::vector<std::string>{})
        << "sound " << c.sound.value_or(-999);
    EXPECT_EQ(audio.count(AudioAction::Play, gm.spinPlayer->id()), c.guardedPlay ? 1 : 0);
    // Stopping is not guarded. If it were, a spin sound already playing when the key changed would
    // go on.
    EXPECT_EQ(audio.count(AudioAction::Stop, gm.spinPlayer->id()), 1) << "the spin sound always stops";

    audio.clear();
    gm.PlayGoodSun();
    gm.PlayBadSun();
    gm.PlayIntro();
    gm.PlayBonus3BG();
    EXPECT_EQ(audio.played(gm.aud->id()), (std::vector<std::string>{"goodSun", "badSun"}));
    EXPECT_EQ(audio.played(gm.ScreenMusic->id()), std::vector<std::string>{"introGame"});
    EXPECT_EQ(audio.played(gm.BonusSounds->id()), std::vector<std::string>{"bonus3BG"});
  }
}

TEST(Controller, TheCatSoundFollowsTheBadLuckId) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  shell::GameManager& gm = *g.game.controller();
  auto& audio = g.game.backend().recordedAudio();
  // The ids 4 and 5 are the two sides of a boundary, and 7 is an exception between 6 and 8, which
  // share a clip.
  for (const auto& [id, clip] : std::vector<std::pair<int, std::string>>{
           {0, "catAdd"}, {4, "catAdd"}, {5, "catBonus"}, {6, "catBonus"}, {7, "catBonusSpecial"}, {8, "catBonus"}}) {
    audio.clear();
    gm.PlayCatSound(id);
    EXPECT_EQ(audio.played(gm.aud->id()), std::vector<std::string>{clip}) << id;
  }
}

TEST(Controller, OneInterstitialIsReusedAndAShowBeforeItLoadsOnlyAsksAgain) {
  game::HeadlessGameOptions options;
  // Loads finish only when the test says so, which holds the ad in its unloaded state for the
  // first half.
  options.ads.manualLoads = true;
  MenuGame g(options);
  ASSERT_TRUE(g.start());
  shell::GameManager& gm = *g.game.controller();
  const auto first = gm.interstitial;
  ASSERT_TRUE(first);
  gm.ShowInterstial();
  g.game.backend().step();
  EXPECT_FALSE(g.game.runtime().ads().overlayShowing());
  EXPECT_TRUE(first->isLoading()) << "a new load is under way";
  // Repeated requests must neither replace the ad nor add a second handler for its closing.
  for (int i = 0; i < 5; ++i) gm.RequestInterstitial();
  EXPECT_EQ(gm.interstitial, first);
  EXPECT_EQ(first->onClosed.handlerCount(), 1u);

  g.game.runtime().ads().completeLoads(true);
  gm.ShowInterstial();
  EXPECT_TRUE(g.game.runtime().ads().overlayShowing());
  // A baseline, since the start may already have reset the audio; only the one reset caused by
  // closing is counted.
  const int resets = g.game.backend().recordedAudio().resets();
  g.game.runtime().ads().closeOverlay();
  g.game.backend().step();
  EXPECT_EQ(g.game.backend().recordedAudio().resets(), resets + 1) << "the audio is reset when it closes";
}

}  // namespace
}  // namespace menu_test
