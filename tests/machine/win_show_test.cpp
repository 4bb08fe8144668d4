// Wins shown by their size: the tier table's edges, the sting at the last reel stop,
// and the banner that runs over the presentation without changing what it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/win_banner.h"
#include "machine/win_show.h"
#include "machine/win_tier.h"
#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

using machine::WinTier;
using platform::headless::AudioAction;

// With a stake of 25 the tiers begin at 1 (returned), 26 (win), 125 (big), 500 (huge) and 1250
// (mega). Each edge is tried from both sides, so an off-by-one in a comparison shows up: 124 is
// still a win, 125 is big. A win equal to the stake counts as returned.
TEST(WinTier, EachEdgeOfTheTableGivesItsTier) {
  constexpr std::uint64_t S = 25;
  const std::pair<std::uint64_t, WinTier> cases[] = {
      {0, WinTier::kNone},          {1, WinTier::kReturned},  {S, WinTier::kReturned},     {S + 1, WinTier::kWin},
      {5 * S - 1, WinTier::kWin},   {5 * S, WinTier::kBig},   {20 * S - 1, WinTier::kBig}, {20 * S, WinTier::kHuge},
      {50 * S - 1, WinTier::kHuge}, {50 * S, WinTier::kMega}, {4000 * S, WinTier::kMega},
  };
  for (const auto& [won, tier] : cases) EXPECT_EQ(machine::winTier(won, S), tier) << won << " won on " << S;
  // Zero seconds is how a tier without a banner is told.
  EXPECT_EQ(machine::bannerSeconds(WinTier::kWin), 0);
  EXPECT_LE(machine::bannerSeconds(WinTier::kBig), 2.0);
  EXPECT_LE(machine::bannerSeconds(WinTier::kHuge), 3.5);
  EXPECT_LE(machine::bannerSeconds(WinTier::kMega), 5.0);
}

// Clip names played on the controller's win channel, and the game time of the first.
std::vector<std::string> winSounds(MachineRig& rig) {
  return rig.backend.recordedAudio().played(rig.controller().WinSounds->id());
}

// Null means that no banner is up, and the tests use that to see it come and go. Look it up again
// after any step or press that may end the banner, rather than keep the pointer.
machine::WinBanner* banner(MachineRig& rig) {
  return rig.runtime().findComponent<machine::WinBanner>(layout::kWinBanner);
}

TEST(WinShow, ASpinsWinPlaysItsStingAtTheLastReelStopAndABannerFromBigUp) {
  struct Case {
    std::uint32_t lines;
    Rows rows;
    std::uint32_t won;
    std::vector<std::string> sounds;  // on the win channel
    const char* title;                // the banner's, or null
  };
  // The tier comes from the prize over the whole stake, lines times bet. The same prize of 7 is
  // returned on 20 lines, a win on 2 and big on 1.
  const Case cases[] = {
      {20, {"01234", "33301", "56789"}, 7, {}, nullptr},                             // returned: 7 on 20
      {2, {"01234", "33301", "56789"}, 7, {"winSting"}, nullptr},                    // win: 3.5 stakes
      {1, {"01234", "33301", "56789"}, 7, {"winSting", "bigWinJingle"}, "Big"},      // big: 7 stakes
      {1, {"01234", "33333", "56789"}, 150, {"winSting", "megaWinJingle"}, "Mega"},  // mega: 150 stakes
  };
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    rig.setLines(c.lines);
    rig.setBet(1);
    rig.spin(c.rows);
    // Pins the prize first, so that a change in the pay table fails here and not as a puzzling
    // sound or title.
    ASSERT_EQ(rig.slot().getSlotPrize(), c.won);
    const machine::WinBanner* seen = nullptr;
    std::string title;
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          // The title is read once, at the first sight of the banner, from whichever title object
          // is active. If none ever comes up, the string stays empty and matches a null title.
          if (const machine::WinBanner* up = banner(rig); up && !seen) {
            seen = up;
            for (const auto& t : up->Titles)
              if (t && t->activeSelf()) title = t->name();
          }
          return rig.g().fastForward == 0;
        },
        10));
    EXPECT_EQ(winSounds(rig), c.sounds) << c.won << " on " << c.lines << " lines";
    EXPECT_EQ(title, c.title ? c.title : "") << c.won << " on " << c.lines << " lines";
    if (c.sounds.empty()) continue;
    // The sting comes with the fifth reel stop, not after the lines are shown.
    const auto stops = rig.oneShotTimes(rig.controller().stopSpinningClip);
    ASSERT_EQ(stops.size(), 5u);
    for (const auto& e : rig.backend.recordedAudio().events())
      if (e.action == AudioAction::Play && e.clip == "winSting") {
        // Practically the same game time: the sting has to start in the very frame of the last
        // stop.
        EXPECT_NEAR(e.time, stops.back(), 1e-9);
      }
  }
}

// The coins sound on one of two channels: the loop on collectCoins, or a run or tick on CoinRun.
// Each case names a clip for one and leaves the other empty, so the test also checks that the
// unused channel stayed silent.
TEST(WinShow, TheCountUpsCoinsFollowTheTierAndNotTheCredits) {
  struct Case {
    std::uint32_t lines;
    std::uint16_t bet;
    Rows rows;
    bool quietReturns;
    std::string loop;  // the count-up's coin loop on collectCoins, for as long as it counts
    std::string run;   // or on CoinRun: a run that ends on its own, or the quiet tick
  };
  // The fifth case pays 70 on a stake of 10, the same 7 stakes as the fourth, so it must have the
  // same run despite ten times the credits. Quiet returns change only the returned tier: the third
  // case has them on and still gets its win run.
  const Case cases[] = {
      {20, 1, {"01234", "33301", "56789"}, false, "coinLoop", ""},    // returned: 7 on 20
      {20, 1, {"01234", "33301", "56789"}, true, "", "softTick"},     // returned, counted quietly
      {2, 1, {"01234", "33301", "56789"}, true, "", "coinRunWin"},    // win: 3.5 stakes
      {1, 1, {"01234", "33301", "56789"}, false, "", "coinRunBig"},   // big: 7 stakes
      {1, 10, {"01234", "33301", "56789"}, false, "", "coinRunBig"},  // ten times the credits, the same run
      {1, 1, {"01234", "33333", "56789"}, false, "", "coinRunMega"},  // mega: 150 stakes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines, bet " << c.bet << (c.quietReturns ? ", quiet" : ""));
    MachineRig rig;
    if (c.quietReturns) rig.settings.setInt(shell::kQuietReturnsChoice.key, 1);
    rig.start();
    rig.setLines(c.lines);
    rig.setBet(c.bet);
    rig.spin(c.rows);
    const shell::GameManager& gm = rig.controller();
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.g().fastForward == 0; }, 10));
    const auto& audio = rig.backend.recordedAudio();
    // An empty name stands for nothing played, so it becomes an empty list and not a list holding
    // an empty string. Comparing whole lists also catches a clip started twice.
    EXPECT_EQ(audio.played(gm.collectCoins->id()), c.loop.empty() ? std::vector<std::string>{} : std::vector{c.loop});
    EXPECT_EQ(audio.played(gm.CoinRun->id()), c.run.empty() ? std::vector<std::string>{} : std::vector{c.run});
    if (c.run.starts_with("coinRun")) {
      bool started = false;
      int stopped = 0;
      // A stop before the run has started cuts nothing and is passed over; only one that follows
      // the first one-shot on this channel is counted.
      for (const auto& e : audio.events()) {
        if (e.channel != gm.CoinRun->id()) continue;
        started = started || e.action == AudioAction::OneShot;
        stopped += started && e.action == AudioAction::Stop;
      }
      EXPECT_EQ(stopped, 0) << "the run plays out whole, however long the count-up was";
    } else {
      // The loop and the tick have no end of their own to wait for here: both channels must be
      // silent once the presentation is over.
      EXPECT_FALSE(gm.collectCoins->isPlaying()) << "the loop ends with the count";
      EXPECT_FALSE(gm.CoinRun->isPlaying()) << "the tick ends with the count";
    }
  }
}

// No music alone inside a win: the coins come in on the sting's tail, at every speed.
TEST(WinShow, TheCoinsComeInOnTheStingsTail) {
  struct Case {
    std::uint32_t lines;
    shell::SpinSpeed speed;
    std::string run;
  };
  const Case cases[] = {
      {2, shell::SpinSpeed::kNormal, "coinRunWin"},
      {1, shell::SpinSpeed::kNormal, "coinRunBig"},
      {2, shell::SpinSpeed::kQuick, "coinRunWin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run + (c.speed == shell::SpinSpeed::kQuick ? ", quick" : ""));
    MachineRig rig;
    rig.settings.setInt(shell::kSpinSpeedChoice.key, static_cast<std::int32_t>(c.speed));
    rig.start();
    rig.setLines(c.lines);
    rig.setBet(1);
    rig.spin({"01234", "33301", "56789"});
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.g().fastForward == 0; }, 10));
    const shell::GameManager& gm = rig.controller();
    // Below zero means not heard yet. For the coins only the first one-shot is kept, since the
    // moment they come in is what matters.
    double sting = -1, coins = -1;
    for (const auto& e : rig.backend.recordedAudio().events()) {
      if (e.action == AudioAction::Play && e.clip == "winSting") sting = e.time;
      if (e.action == AudioAction::OneShot && e.channel == gm.CoinRun->id() && coins < 0) coins = e.time;
    }
    ASSERT_GE(sting, 0);
    EXPECT_EQ(rig.backend.recordedAudio().played(gm.CoinRun->id()), std::vector{c.run}) << "one run";
    const double stingEnds = sting + gm.winSting->seconds();
    // The coins may start up to 0.2 s before or after the sting's end. A run that was never heard
    // leaves its time at -1, which fails the lower bound.
    EXPECT_LE(coins - stingEnds, 0.2) << "no gap after the sting";
    EXPECT_GE(coins, stingEnds - 0.2) << "and not over its body";
  }
}

// The music ducks under a win's sting and jingle, and comes back when they end.
TEST(WinShow, TheMusicDucksUnderTheWinSoundsAndComesBack) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33301", "56789"});  // a big win: the sting, then the banner's jingle
  const auto& audio = rig.backend.recordedAudio();
  // Decibels to a linear gain: 10 to the power dB / 20, so -20 dB would give 0.1.
  const float ducked = static_cast<float>(std::pow(10.0, shell::GameManager::kDuckDb / 20));
  ASSERT_TRUE(rig.backend.runUntil([&] { return banner(rig) != nullptr; }, 10));
  rig.backend.step();
  EXPECT_NEAR(audio.mixLevels().music, ducked, 1e-4) << "under the jingle";
  EXPECT_FLOAT_EQ(audio.mixLevels().effects, 1) << "the effects are not ducked";
  ASSERT_TRUE(rig.backend.runUntil([&] { return banner(rig) == nullptr; }, 10));
  // The jingle may outlast its banner. Waiting its full length from the banner's end is enough
  // wherever in the jingle the banner went.
  rig.backend.advance(rig.controller().bigWinJingle->seconds());
  EXPECT_FLOAT_EQ(audio.mixLevels().music, 1) << "back after it";
}

TEST(WinShow, APressEndsTheBannerWhereTheCountUpLeftTheLabelsAndTheSaveUntouched) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33333", "56789"});
  // Both figures are read from the slot straight after the spin. The labels must reach them and
  // the slot's credit must still equal this one at the end, which shows that the banner is display
  // only.
  const std::uint32_t paid = rig.slot().getSlotPrize();
  const std::uint32_t credit = rig.slot().getCredit();
  // Carries the presentation to its end, so the labels hold their final values before the press
  // and any later change would be the banner's doing.
  ASSERT_TRUE(rig.finishPresentation());
  machine::WinBanner* up = banner(rig);
  ASSERT_NE(up, nullptr) << "the banner outlasts the count-up";
  const std::int32_t saved = rig.settings.getInt("PCREDIT", -1);
  rig.backend.advance(0.5);
  EXPECT_NE(up->Counter->text, std::to_string(paid)) << "still rising half a second in";
  // Taken before the press so that only a stop of the coins from this moment on counts, not an
  // earlier one on the same channel.
  const double pressed = rig.runtime().time();
  ASSERT_TRUE(rig.backend.press(std::string(layout::kWinBanner) + "/Shade"));  // on the reels
  // The banner is gone from here on, so the pointer taken above must not be used again.
  EXPECT_EQ(banner(rig), nullptr) << "a press ends it at once";
  EXPECT_FALSE(rig.controller().WinSounds->isPlaying()) << "its jingle with it";
  const auto& events = rig.backend.recordedAudio().events();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) {
    return e.channel == rig.controller().CoinRun->id() && e.action == AudioAction::Stop && e.time >= pressed;
  })) << "and the coins";
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(credit));
  EXPECT_EQ(rig.text(gp::kPaid), std::to_string(paid));
  EXPECT_EQ(rig.text(gp::kPrize), "0");
  EXPECT_EQ(rig.settings.getInt("PCREDIT", -1), saved) << "the banner never writes the saved game";
  EXPECT_EQ(rig.slot().getCredit(), credit);
  // Still one hand: the press on the reels ended the banner and started no spin.
  EXPECT_EQ(rig.slot().hands, 1u);
}

TEST(WinShow, SpaceOrTheSpinControlEndOnlyTheBannerAndTheNextPressSpins) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Space" : "the spin control");
    MachineRig rig;
    rig.start();
    rig.setLines(1);
    rig.setBet(1);
    rig.spin({"01234", "33333", "56789"});
    ASSERT_TRUE(rig.finishPresentation());
    ASSERT_NE(banner(rig), nullptr);
    const std::uint32_t credit = rig.slot().getCredit();
    // Queued for the second press; the first must leave it unused.
    rig.queueGrid(kLosing);
    // A failed ASSERT_TRUE returns from this lambda only, not from the test, and skips the step
    // below it.
    const auto pressSpin = [&] {
      if (byKey)
        rig.backend.pressKey(platform::Key::Space);
      else
        ASSERT_TRUE(rig.backend.press(gp::kSpin));
      rig.backend.step();
    };
    pressSpin();
    EXPECT_EQ(banner(rig), nullptr);
    EXPECT_EQ(rig.slot().hands, 1u) << "skipping the show costs no stake";
    EXPECT_EQ(rig.slot().getCredit(), credit);
    pressSpin();
    EXPECT_EQ(rig.slot().hands, 2u) << "the next press spins";
  }
}

// Runs until the count-up of a spin's win is under way (the first of its win's steps shown).
bool untilThePaymentShows(MachineRig& rig) {
  // A label still empty is not a payment, so both "0" and the empty text are ruled out.
  return rig.backend.runUntil([&] { return rig.text(gp::kPaid) != "0" && !rig.text(gp::kPaid).empty(); }, 10);
}

TEST(WinShow, ASkippedCountUpRaisesItsBannerAtTheFinalFigure) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33333", "56789"});  // mega
  ASSERT_TRUE(untilThePaymentShows(rig));
  ASSERT_TRUE(rig.backend.press(gp::kSpin));  // skips the payment
  ASSERT_TRUE(rig.backend.runUntil([&] { return banner(rig) != nullptr; }, 5));
  EXPECT_EQ(banner(rig)->Counter->text, "150") << "never counted up from 0 again";
  // Left alone, the same win of 150 is still rising after half a second, as the press test above
  // shows. Here the figure must already be final and stay so.
  rig.backend.advance(0.5);
  ASSERT_NE(banner(rig), nullptr);
  EXPECT_EQ(banner(rig)->Counter->text, "150");
  EXPECT_EQ(rig.slot().hands, 1u);
}

// After max bet the bet price is 250, and a prize of 7 against that would only be returned, with
// no banner at all. The title "Big" therefore proves that the tier was worked out from the stake
// of 1 the spin was played at.
TEST(WinShow, TheTierIsTheSpinsOwnStakesWhateverTheBetDoesDuringThePayment) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33301", "56789"});  // 7 on a stake of 1: big
  ASSERT_TRUE(untilThePaymentShows(rig));
  ASSERT_TRUE(rig.backend.press(gp::kMaxBet));
  ASSERT_EQ(rig.slot().getBetPrice(), 250u) << "max bet is open during the payment";
  std::string title;
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        if (const machine::WinBanner* up = banner(rig))
          for (const auto& t : up->Titles)
            if (t && t->activeSelf()) title = t->name();
        return !title.empty();
      },
      10));
  EXPECT_EQ(title, "Big");
}

TEST(WinShow, ABannerLeftAloneEndsAfterItsTiersLength) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33301", "56789"});  // big
  ASSERT_TRUE(rig.backend.runUntil([&] { return banner(rig) != nullptr; }, 5));
  machine::WinBanner* up = banner(rig);
  double shown = 0;
  // The time shown is read before each step, because the step may end the banner and the pointer
  // is no good after that. The last reading can fall up to a frame short of the full length, which
  // the tolerance takes in.
  while (banner(rig)) {
    shown = up->shown();
    rig.backend.step();
  }
  EXPECT_NEAR(shown, machine::bannerSeconds(WinTier::kBig), 0.05);
}

}  // namespace
}  // namespace machine_test
