// The spin control and the presentation, in virtual time: its waits, the reel stops and
// the fast stop, the flashing cells, the count-up and the interstitial cadence.

#include <gmock/gmock.h>

#include <charconv>
#include <map>

#include "machine/count_up.h"
#include "machine_rig.h"

namespace machine_test {
namespace {

TEST(Presentation, ALosingSpinTakesAboutTwoSecondsAndShowsNothingWon) {
  MachineRig rig;
  rig.start();
  rig.spin(kLosing);
  const double pressed = rig.runtime().time();
  ASSERT_EQ(rig.g().fastForward, 1);
  for (int cell = 0; cell < 15; ++cell) EXPECT_FALSE(rig.cell(cell).enabled()) << "cell " << cell << " blank";
  EXPECT_TRUE(rig.object(gp::kRunningReels).find("0")->activeSelf()) << "the reels run";
  EXPECT_FALSE(rig.object(gp::kLineButton).get<platform::Button>()->interactable);
  // The spin control stays live while the line button is locked, because a press during the
  // presentation asks for the fast stop.
  EXPECT_TRUE(rig.object(gp::kSpin).get<platform::Button>()->interactable);

  ASSERT_TRUE(rig.finishPresentation());
  const double took = rig.runtime().time() - pressed;
  // 0.2 + 0.2 + 5 x 0.15 + 0.1 + 0.1 + 0.5 + 0.1, each wait at least a frame of 1/60 s.
  EXPECT_GE(took, 1.95 - 1e-6);
  // The waits add up to 1.95 s. There are eleven of them, and each can run over by up to a frame,
  // so the bound allows twelve frames, 0.2 s, on top.
  EXPECT_LT(took, 1.95 + 12.0 / 60);
  EXPECT_EQ(rig.text(gp::kPaid), "0");
  EXPECT_EQ(rig.text(gp::kPrize), "0");
  EXPECT_TRUE(rig.g().WinSpr.empty());
  for (int j = 0; j < 25; ++j) EXPECT_FALSE(rig.object(gp::kLines).find(std::to_string(j))->activeSelf());
  EXPECT_EQ(
      rig.backend.recordedAudio().count(platform::headless::AudioAction::Play, rig.controller().collectCoins->id()), 0);
  for (int cell = 0; cell < 15; ++cell) EXPECT_TRUE(rig.cell(cell).enabled());
  EXPECT_FALSE(rig.object(gp::kRunningReels).find("0")->activeSelf());
  EXPECT_TRUE(rig.object(gp::kLineButton).get<platform::Button>()->interactable);
}

TEST(Presentation, CountsThePaymentUpInStepsOfOneTenAndAHundred) {
  struct Case {
    Rows rows;
    std::uint16_t bet;
    std::uint32_t paid;
    int steps;
  };
  const Case cases[] = {
      {{"01234", "33301", "56789"}, 1, 7, 7},      // seven steps of 1
      {{"01234", "33333", "56789"}, 1, 150, 15},   // 100, four of 10, ten of 1
      {{"12345", "00000", "56789"}, 10, 250, 16},  // two of 100, four of 10, ten of 1
  };
  for (const Case& c : cases) {
    MachineRig rig;
    rig.start();
    rig.setLines(1);
    rig.setBet(c.bet);
    rig.spin(c.rows);
    ASSERT_EQ(rig.slot().getSlotPrize(), c.paid);
    // The engine has already taken the stake and added the prize when the press returns, so taking
    // the prize off gives the credit from which the label counts up.
    const std::uint32_t before = rig.slot().getCredit() - c.paid;
    // Every value the paid label shows, one per frame.
    std::vector<std::string> shown;
    ASSERT_TRUE(rig.backend.runUntil(
        [&] {
          // Only changes are recorded, so a value that stays up for many frames counts once. An
          // empty label is skipped, which makes "0" the first entry.
          const std::string now = rig.text(gp::kPaid);
          if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
          return rig.g().fastForward == 0;
        },
        10));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0");
    // The opening "0" is not a step, hence the one taken off.
    EXPECT_EQ(static_cast<int>(shown.size()) - 1, c.steps) << "paying " << c.paid;
    EXPECT_EQ(shown.back(), std::to_string(c.paid));
    EXPECT_EQ(rig.text(gp::kCredit), std::to_string(before + c.paid));
    EXPECT_EQ(rig.text(gp::kPrize), "0");
    // One coin sound for the count-up: these wins are well above their stake, so it is the tier's run.
    const auto& audio = rig.backend.recordedAudio();
    EXPECT_EQ(
        audio.played(rig.controller().collectCoins->id()).size() + audio.played(rig.controller().CoinRun->id()).size(),
        1u);
  }
}

// 3000000000 is above the largest signed 32-bit value, 2147483647, so the cast stores it as
// -1294967296, with the same bits. The stake of 1 makes the count start at 2999999999, and the
// prize of 150 ends it at 3000000149.
TEST(Presentation, CountsACreditAbove2To31UpWithoutWrapping) {
  MachineRig rig;
  rig.settings.setInt("PFLAGS", 1);
  rig.settings.setInt("PCREDIT", static_cast<std::int32_t>(3000000000u));
  rig.start();
  rig.setLines(1);
  rig.spin({"01234", "33333", "56789"});
  const double pressed = rig.runtime().time();
  const std::uint64_t start = 3000000000u - 1;
  std::uint64_t last = 0;
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        const std::string text = rig.text(gp::kCredit);
        std::uint64_t value = 0;
        // Parsing into an unsigned type makes a minus sign an error, so a label that wrapped to a
        // negative number fails here, as does an empty one or one with trailing text.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "credit label " << text;
        if (rig.runtime().time() - pressed > 0.3) {  // once the credit before wins is shown
          EXPECT_GE(value, last) << "the credit only rises";
          EXPECT_GE(value, start);
          EXPECT_LE(value, start + 150);
        }
        last = value;
        return rig.g().fastForward == 0;
      },
      10));
  EXPECT_EQ(rig.text(gp::kCredit), "3000000149");
}

// fastForward is 0 when idle, 1 while a spin is presented and 2 once the fast stop is asked for.
// The second extra press leaves it at 2, and neither press plays a hand.
TEST(Presentation, ExtraPressesOnlyAskForTheFastStop) {
  MachineRig rig;
  rig.start();
  rig.spin(kLosing);
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  EXPECT_EQ(rig.slot().hands, 1u);
  EXPECT_EQ(rig.g().fastForward, 2);
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_EQ(rig.slot().hands, 1u);
}

TEST(Presentation, AFastStopAfterTheSecondReelStopsTheOtherThreeInOneFrame) {
  MachineRig rig;
  rig.start();
  const auto& stop = rig.controller().stopSpinningClip;
  rig.spin(kLosing);
  // Each reel plays the stop clip once, so the number of one-shots tells how many reels have
  // stopped.
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.oneShotTimes(stop).size() == 2; }, 2));
  rig.backend.step();
  ASSERT_TRUE(rig.backend.press(gp::kSpin));  // during the wait after reel 1
  ASSERT_EQ(rig.oneShotTimes(stop).size(), 2u);
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.oneShotTimes(stop).size() == 5; }, 1));
  const std::vector<double> times = rig.oneShotTimes(stop);
  // Exact equality is meant: sounds played in the same frame carry the same virtual time.
  EXPECT_EQ(times[2], times[3]);
  EXPECT_EQ(times[3], times[4]);
  EXPECT_GE(times[2] - times[1], 0.15 - 1e-6) << "the wait that was running is not cut";
  for (int cell = 0; cell < 15; ++cell) EXPECT_TRUE(rig.cell(cell).enabled());
  ASSERT_TRUE(rig.finishPresentation());
}

TEST(Presentation, KeysPressTheSpinControl) {
  MachineRig rig;
  rig.start();
  // Queued without spin(), which would press the control itself; here the key has to do it.
  rig.queueGrid(kLosing);
  rig.backend.pressKey(platform::Key::Space);
  EXPECT_EQ(rig.slot().hands, 1u);
  EXPECT_EQ(rig.g().fastForward, 1);
  rig.backend.pressKey(platform::Key::Enter);
  EXPECT_EQ(rig.g().fastForward, 2) << "the fast stop from the keyboard";
  EXPECT_EQ(rig.slot().hands, 1u);
  ASSERT_TRUE(rig.finishPresentation());
  rig.queueGrid(kLosing);
  rig.backend.pressKey(platform::Key::Enter);
  EXPECT_EQ(rig.slot().hands, 2u);
  ASSERT_TRUE(rig.finishPresentation());
  rig.backend.pressKey(platform::Key::Back);
  rig.backend.step();
  EXPECT_EQ(rig.runtime().currentScreen(), names::kMainMenu) << "Back presses the back control";
}

TEST(Presentation, WinningCellsFlashEnlargedAndStopWhenTheNextSpinClearsThem) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.spin({"01234", "33301", "56789"});
  ASSERT_TRUE(rig.finishPresentation());
  ASSERT_EQ(rig.g().WinSpr.size(), 3u);
  const auto& large = rig.g().MidSpritesLarge[3];
  const auto& normal = rig.g().MidSprites[3];
  // Some frame within a second shows each winning cell enlarged and at the enlarged size.
  std::map<int, bool> enlarged;
  // The cells need not be enlarged in the same frame, so the map collects them over time and its
  // size is checked afterwards.
  rig.backend.runUntil(
      [&] {
        for (int cell : {5, 6, 7})
          if (rig.cell(cell).sprite == large && rig.cell(cell).object().size.x == large->width) enlarged[cell] = true;
        return enlarged.size() == 3;
      },
      3);
  EXPECT_EQ(enlarged.size(), 3u);

  // A losing spin in the middle of a flash: the old lists go, and nothing flashes any more.
  rig.backend.advance(0.25);
  rig.spin(kLosing);
  EXPECT_TRUE(rig.g().WinSpr.empty());
  bool flashed = false;
  // The predicate never ends the run, so all 4 s are watched: the losing presentation of about 2 s
  // and the idle time after it. Cell 7 shows icon 3 in the new grid too, so only the large sprite
  // counts as a flash.
  rig.backend.runUntil(
      [&] {
        for (int cell = 0; cell < 15; ++cell)
          flashed = flashed || (rig.cell(cell).enabled() && rig.cell(cell).sprite == large);
        return false;
      },
      4);
  EXPECT_FALSE(flashed);
  EXPECT_EQ(rig.cell(5).sprite, rig.g().MidSprites[1]) << "the new grid's icon, at its normal size";
  // The width comes from icon 3 while the cell now shows icon 1, so this relies on both having the
  // same normal width.
  EXPECT_EQ(rig.cell(5).object().size.x, normal->width);
}

TEST(Presentation, RequestsAnInterstitialAfterThe16thAndShowsOneAfterThe31st) {
  MachineRig rig;
  rig.start();
  auto interstitialCalls = [&] {
    int requests = 0, shows = 0;
    for (const std::string& call : rig.runtime().ads().calls()) {
      // rfind with position 0 matches only at the start of the string, so this is a prefix test.
      requests += call.rfind("interstitial load", 0) == 0;
      shows += call.rfind("interstitial show", 0) == 0;
    }
    return std::pair{requests, shows};
  };
  const auto [requestsAtStart, showsAtStart] = interstitialCalls();
  for (int spin = 1; spin <= 31; ++spin) {
    rig.spin(kLosing);
    ASSERT_TRUE(rig.finishPresentation());
    const auto [requests, shows] = interstitialCalls();
    // Nothing is added up to spin 15, one request from 16 to 30, and two at 31, where the next
    // request goes out along with the first show. Calls made during start-up are in the baseline.
    const int expectedRequests = requestsAtStart + (spin >= 16) + (spin >= 31);
    EXPECT_EQ(requests, expectedRequests) << "after presentation " << spin;
    EXPECT_EQ(shows, showsAtStart + (spin >= 31 ? 1 : 0)) << "after presentation " << spin;
    rig.runtime().ads().closeOverlay();
    rig.backend.step();
  }
}

TEST(CountUp, StepsDownFromAHundredToOne) {
  // The limits are strict: a step is used only while more than that amount is left, so 101 goes
  // down by 100 but 100 goes down by 10. Zero and negative amounts still give 1, so the step is
  // never zero.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{1000, 100}, {101, 100}, {100, 10}, {11, 10},
                                                         {10, 1},     {0, 1},     {-1, 1}};
  for (const auto& [left, step] : cases) EXPECT_EQ(machine::countUpStep(left), step) << left;
}

}  // namespace
}  // namespace machine_test
