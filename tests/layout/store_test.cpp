// The store: the daily credit and its countdown on the virtual clock, rewarded videos
// watched, failed and closed early, the credit packs, and adverts that never cut into a frame.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "menu_game.h"
#include "platform/button.h"
#include "shell/store_screen.h"

namespace menu_test {
namespace {

using shell::StoreScreen;
using ::testing::Contains;
using ::testing::StartsWith;

// Plays the store through a headless game: the tests press its controls, move virtual time and
// adverts by hand, and read the outcome from the captions, the credit, the sounds and the advert
// call log. StoreGame brings each game to the open store, where the credit stands at 10000. Time
// moves in two ways: a jump of the wall clock ages the daily wait, and the frames run after it let
// the screen notice. Adverts go through load, show, countdown and close, and a test has to take
// those steps in that order.
TEST(Store, SetToStringCountsDownInHoursMinutesAndSeconds) {
  // Leading units that are zero are dropped, later ones are kept without padding, and the suffix
  // is "segs" only below a minute. The last case is the largest 32-bit value: 1193046 hours take
  // 4294965600 seconds and leave 1695, which is 28m15s, so hours never roll over into days.
  const std::vector<std::pair<std::uint32_t, std::string>> cases = {
      {0, "0segs"},     {45, "45segs"},   {59, "59segs"},   {60, "1m0s"},       {754, "12m34s"},
      {3599, "59m59s"}, {3600, "1h0m0s"}, {3601, "1h0m1s"}, {43200, "12h0m0s"}, {4294967295u, "1193046h28m15s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StoreScreen::setToString(seconds), text) << seconds;
}

struct StoreGame : MenuGame {
  // The checks are EXPECT because gtest's ASSERT macros return and cannot be used in a
  // constructor; a failed start is recorded and the test still runs on.
  explicit StoreGame(bool manualAds = true, std::string language = "pt") : MenuGame(options(manualAds, language)) {
    EXPECT_TRUE(start());
    EXPECT_TRUE(press(names::kStoreButton));
    EXPECT_TRUE(game.runUntilScreen(names::kStore));
  }
  // Portuguese by default: the daily credit's texts in it are the game's original ones.
  static game::HeadlessGameOptions options(bool manualAds, std::string language = "pt") {
    game::HeadlessGameOptions o;
    // With manual loads a requested advert stays pending until completeLoads, so a test decides
    // when a video becomes available.
    o.ads.manualLoads = manualAds;
    o.language = std::move(language);
    return o;
  }
  StoreScreen& store() {
    return *game.runtime().findComponent<StoreScreen>(fmt::format("{}/{}", names::kCanvas, names::kFit));
  }
  std::string daily() { return text(std::string(names::kDailyRewardButton) + "/" + std::string(names::kCaption)); }
  std::string credit() { return text(std::string(names::kCreditPlate) + "/Value"); }
  platform::Button& video() { return *game.runtime().find(inFit(names::kWatchVideoButton))->get<platform::Button>(); }
  // Counts over the whole call log since the game began, so tests compare it with a count taken
  // beforehand rather than with a fixed number.
  long loads() {
    const auto& calls = game.runtime().ads().calls();
    return std::count(calls.begin(), calls.end(), "rewarded load local-rewarded");
  }
  // The video loads and the control is enabled at its next check.
  void videoReady() {
    game.runtime().ads().completeLoads(true);
    game.backend().advance(3);
    // A failed ASSERT here leaves only this helper; the calling test continues.
    ASSERT_TRUE(video().interactable);
  }
};

TEST(Store, TheDailyCreditCountsDownOnTheClockAndIsCollectedOnce) {
  StoreGame g;
  // Only the first digit is fixed, since the frames run while opening the store may already have
  // taken seconds off: 12h0m0s and 11h59m58s both match.
  EXPECT_THAT(g.daily(), StartsWith("AGUARDE 1"));
  EXPECT_THAT(g.daily(), ::testing::EndsWith("s\nPARA MAIS CRÉDITOS"));
  const std::string first = g.daily();
  g.game.backend().advance(1);
  EXPECT_NE(g.daily(), first) << "the countdown steps every second";

  // The clock jump alone redraws nothing; the second of frames after it gives the screen its next
  // check.
  g.game.backend().wallClock().advance(std::chrono::hours{12});
  g.game.backend().advance(1);
  EXPECT_EQ(g.daily(), "RESGATAR 2000\nCRÉDITOS AGORA");

  const std::size_t sounds = g.effects().size();
  ASSERT_TRUE(g.press(names::kDailyRewardButton));
  EXPECT_EQ(g.credit(), "12000");
  EXPECT_EQ(g.effects().size(), sounds + 1);
  EXPECT_EQ(g.effects().back(), "dailyRewardCollectClip");
  EXPECT_EQ(g.daily(), "AGUARDE 12h0m0s\nPARA MAIS CRÉDITOS");

  ASSERT_TRUE(g.press(names::kDailyRewardButton));  // right after: nothing
  EXPECT_EQ(g.credit(), "12000");
  EXPECT_EQ(g.effects().size(), sounds + 1);

  g.press(names::kBackButton);
  ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu));
  EXPECT_EQ(g.text(std::string(names::kCreditPlate) + "/Value"), "12000") << "the menu shows the new credit";
}

TEST(Store, TheDailyCreditAndTheVideoSpeakTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* ready;
    const char* waiting;
    const char* video;
  };
  // Catalan is expected to show the Spanish texts, and French, which has none of its own here, the
  // English ones.
  const Case cases[] = {
      {"en", "CLAIM 2000\nCREDITS NOW", "WAIT 12h0m0s\nFOR CREDITS", "WATCH A VIDEO\n+4000"},
      {"pt", "RESGATAR 2000\nCRÉDITOS AGORA", "AGUARDE 12h0m0s\nPARA MAIS CRÉDITOS", "VEJA UM VÍDEO\n+4000"},
      {"es", "RECLAMA 2000\nCRÉDITOS AHORA", "ESPERA 12h0m0s\nPARA MÁS CRÉDITOS", "MIRA UN VÍDEO\n+4000"},
      {"ca", "RECLAMA 2000\nCRÉDITOS AHORA", "ESPERA 12h0m0s\nPARA MÁS CRÉDITOS", "MIRA UN VÍDEO\n+4000"},
      {"fr", "CLAIM 2000\nCREDITS NOW", "WAIT 12h0m0s\nFOR CREDITS", "WATCH A VIDEO\n+4000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new game for each language: the language is a start option, and each case needs an
    // uncollected credit of 10000.
    StoreGame g(true, c.language);
    EXPECT_EQ(g.text(std::string(names::kWatchVideoButton) + "/" + std::string(names::kCaption)), c.video);
    g.game.backend().wallClock().advance(std::chrono::hours{12});
    g.game.backend().advance(1);
    EXPECT_EQ(g.daily(), c.ready);
    ASSERT_TRUE(g.press(names::kDailyRewardButton));
    EXPECT_EQ(g.credit(), "12000");
    EXPECT_EQ(g.daily(), c.waiting);
  }
}

// A saved collection later than the clock (the clock was ahead when it was collected, or was
// turned back since): the wait is twelve hours from now, not until the clock catches up.
TEST(Store, ACollectionLaterThanTheClockIsWaitedForTwelveHoursFromNow) {
  // Not a StoreGame, whose constructor already starts the game: the saved values must be in place
  // before start().
  MenuGame g(StoreGame::options(true));
  auto& saved = g.game.backend().settings();
  saved.setInt("PFLAGS", 1);
  // A year of 365 days past the clock's 1700000000, giving the 1731536000 that the log line below
  // names.
  saved.setInt("PLASTDAILY", 1'700'000'000 + 365 * 86'400);
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(g.press(names::kStoreButton));
  ASSERT_TRUE(g.game.runUntilScreen(names::kStore));
  EXPECT_TRUE(g.game.backend().log().contains(
      "Daily credit: the last collection (1731536000) is later than the clock (1700000000); the wait starts now"));
  // Taken after the correction has been logged once, so a poll that repeated it would raise the
  // count.
  const std::size_t logLines = g.game.backend().log().lines().size();
  const std::string caption = std::string(names::kDailyRewardButton) + "/" + std::string(names::kCaption);
  for (int second = 0; second < 3; ++second) {
    g.game.backend().wallClock().advance(std::chrono::seconds{1});
    g.game.backend().advance(1);
  }
  EXPECT_TRUE(g.text(caption).starts_with("AGUARDE 11h59m")) << "the wait counts down: " << g.text(caption);
  EXPECT_EQ(g.game.backend().log().lines().size(), logLines) << "the once-a-second poll writes no line";
  // The press itself succeeds, but during the wait it must leave the credit at 10000.
  ASSERT_TRUE(g.press(names::kDailyRewardButton));
  EXPECT_EQ(g.text(std::string(names::kCreditPlate) + "/Value"), "10000");

  // Twelve hours are enough only if the wait runs from now; measured from the saved date, about a
  // year would remain.
  g.game.backend().wallClock().advance(std::chrono::hours{12});
  g.game.backend().advance(1);
  ASSERT_TRUE(g.press(names::kDailyRewardButton));
  EXPECT_EQ(g.text(std::string(names::kCreditPlate) + "/Value"), "12000");
}

TEST(Store, AVideoWatchedToTheEndPaysOnceAndTheNextIsAskedForWhenItCloses) {
  StoreGame g;
  EXPECT_FALSE(g.video().interactable) << "disabled until a video has loaded";
  g.videoReady();
  const long loadsBefore = g.loads();
  ASSERT_TRUE(g.press(names::kWatchVideoButton));
  ASSERT_TRUE(g.game.runtime().ads().overlayShowing());

  g.game.runtime().ads().finishRewardCountdown();
  g.game.backend().step();
  EXPECT_EQ(g.credit(), "14000");
  // The advert reports a reward of 1, yet the store pays its own 4000: 10000 becomes 14000.
  EXPECT_THAT(g.game.backend().log().lines(), Contains("HandleUserEarnedReward event received for 1 credits"));
  EXPECT_TRUE(g.game.runtime().ads().overlayShowing()) << "the advert that paid stays until the player closes it";
  EXPECT_EQ(g.loads(), loadsBefore);

  g.game.runtime().ads().closeOverlay();
  g.game.backend().step();
  EXPECT_EQ(g.loads(), loadsBefore + 1) << "the next video is asked for once it has closed";
  // Read from the slot itself, so the payment is not just a change of the label.
  EXPECT_EQ(g.game.slot().getCredit(), 14000u);
  EXPECT_TRUE(g.video().interactable) << "stays enabled while the next one loads";
}

TEST(Store, ASecondPressWhileAVideoShowsIsIgnoredAndTheVideoStillPays) {
  StoreGame g;
  g.videoReady();
  ASSERT_TRUE(g.press(names::kWatchVideoButton));
  g.store().OnWatchVideo();  // a quick second press, as a key in the same frame would make it
  g.game.backend().step(2);
  ASSERT_TRUE(g.game.runtime().ads().overlayShowing()) << "the advert on screen was not replaced";
  g.game.runtime().ads().finishRewardCountdown();
  g.game.backend().step();
  EXPECT_EQ(g.credit(), "14000");
}

TEST(Store, AFailedShowAsksForANewVideo) {
  StoreGame g;
  g.videoReady();
  // Another advert is on screen, so the video cannot show.
  auto& gm = *g.game.controller();
  // Completes the interstitial's pending load too, so that it can take the screen on the next
  // line.
  g.game.runtime().ads().completeLoads(true);
  gm.ShowInterstial();
  ASSERT_TRUE(g.game.runtime().ads().overlayShowing());
  const long loadsBefore = g.loads();
  g.store().OnWatchVideo();
  g.game.backend().step();
  EXPECT_EQ(g.loads(), loadsBefore + 1);
  EXPECT_FALSE(g.store().showingVideo());
  EXPECT_EQ(g.credit(), "10000");
}

TEST(Store, AVideoClosedEarlyPaysNothingAndAsksForNothing) {
  StoreGame g;
  g.videoReady();
  const long loadsBefore = g.loads();
  ASSERT_TRUE(g.press(names::kWatchVideoButton));
  // Closed without finishRewardCountdown, so no reward was ever granted.
  g.game.runtime().ads().closeOverlay();
  // Twice the time videoReady allows for a check, so a late payment or a new request would show
  // up.
  g.game.backend().advance(6);
  EXPECT_EQ(g.credit(), "10000");
  EXPECT_EQ(g.loads(), loadsBefore);
  EXPECT_FALSE(g.store().showingVideo());
}

// Reads the credit label in its tick, and lets the countdown end in the middle of that tick.
struct FrameProbe : platform::Component {
  // Must be set before the first tick, as calling an empty std::function throws.
  std::function<std::string()> read;
  std::vector<std::string> seen;
  bool finishNow = false;
  void tick(float) override {
    seen.push_back(read());
    // The exchange clears the flag as it is read, so the countdown ends in one tick only.
    if (std::exchange(finishNow, false)) {
      runtime().ads().finishRewardCountdown();
      seen.push_back(read());  // still the same: the reward comes between frames
    }
  }
};

TEST(Store, ARewardGrantedDuringAFrameChangesTheCreditOnlyBetweenFrames) {
  StoreGame g;
  g.videoReady();
  ASSERT_TRUE(g.press(names::kWatchVideoButton));
  auto& probe = g.game.runtime().createObject("Probe").add<FrameProbe>();
  probe.read = [&g] { return g.credit(); };
  g.game.backend().step();
  // Drops what the warm-up frame read, leaving only the two frames under test.
  probe.seen.clear();
  probe.finishNow = true;
  g.game.backend().step(2);
  // The first frame reads 10000 before and after the countdown ends; the 4000 arrives after it, so
  // the second frame reads 14000.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"10000", "10000", "14000"}));
}

TEST(Store, EachCreditPackAddsItsAmount) {
  StoreGame g;
  // In button order, amounts[0] belonging to the button numbered 1. The packs add up within one
  // game: 60000, 160000, 310000, 610000, 1110000.
  const std::uint32_t amounts[] = {50000, 100000, 150000, 300000, 500000};
  std::uint32_t credit = 10000;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(g.press(fmt::format("{}{}", names::kCreditPackButton, i + 1)));
    credit += amounts[i];
    EXPECT_EQ(g.credit(), std::to_string(credit)) << "pack " << i + 1;
  }
  EXPECT_EQ(g.game.slot().getCredit(), credit);
}

}  // namespace
}  // namespace menu_test
