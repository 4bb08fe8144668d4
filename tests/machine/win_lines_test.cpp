// Each winning line told after the payment: one at a time with its caption, round and round
// until a press or the next spin, which never waits for it.

#include <gtest/gtest.h>

#include "machine/win_lines_show.h"
#include "machine/win_show.h"
#include "machine_rig.h"

namespace machine_test {
namespace {

machine::WinLinesShow& linesShow(MachineRig& rig) {
  return *rig.runtime().findComponent<machine::WinLinesShow>(names::kManager);
}

// The captions seen over `seconds`, each once in the order they first came.
std::vector<std::string> captionsOver(MachineRig& rig, double seconds) {
  std::vector<std::string> seen;
  const double end = rig.runtime().time() + seconds;
  while (rig.runtime().time() < end) {
    rig.backend.step();
    const std::string now(linesShow(rig).caption());
    if (!now.empty() && std::find(seen.begin(), seen.end(), now) == seen.end()) seen.push_back(now);
  }
  return seen;
}

TEST(WinLines, EachWinningLineIsToldInTurnAfterThePayment) {
  struct Case {
    std::uint32_t lines;
    Rows rows;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {2, {"01234", "33301", "56789"}, {"LINE 1: 3 × TOUCAN = 7"}},
      {2, {"33301", "33301", "56789"}, {"LINE 1: 3 × TOUCAN = 7", "LINE 2: 3 × TOUCAN = 7"}},
      {20, {"01234", "56789", "01234"}, {}},  // nothing won: nothing told
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[1]);
    MachineRig rig;
    rig.start();
    rig.setLines(c.lines);
    rig.setBet(1);
    rig.spin(c.rows);
    ASSERT_TRUE(rig.finishPresentation());
    EXPECT_EQ(captionsOver(rig, 3), c.captions);
    if (c.captions.empty()) continue;
    EXPECT_TRUE(linesShow(rig).showing()) << "round and round";
    // Only the line told is drawn.
    int drawn = 0;
    for (int j = 0; j < engine::kMaxLines; ++j) drawn += rig.object(gp::kLines).find(std::to_string(j))->activeSelf();
    EXPECT_EQ(drawn, 1);
  }
}

TEST(WinLines, APressEndsTheTellingAndASpinNeverWaitsForIt) {
  for (const bool spin : {false, true}) {
    SCOPED_TRACE(spin ? "the next spin" : "a press on the reels");
    MachineRig rig;
    rig.start();
    rig.setLines(2);
    rig.setBet(1);
    rig.spin({"33301", "33301", "56789"});
    ASSERT_TRUE(rig.finishPresentation());
    ASSERT_TRUE(rig.backend.runUntil([&] { return !linesShow(rig).caption().empty(); }, 3));
    if (spin) {
      rig.queueGrid({"01234", "56789", "01234"});
      ASSERT_TRUE(rig.backend.press(gp::kSpin));
      EXPECT_NE(rig.g().fastForward, 0) << "the spin is under way at once";
    } else {
      ASSERT_TRUE(rig.backend.press(std::string(gp::kCells) + "/7"));
    }
    rig.backend.step();
    EXPECT_FALSE(linesShow(rig).showing());
    EXPECT_FALSE(rig.object(gp::kWinCaption).find("Plate")->activeSelf());
  }
}

TEST(WinLines, TheBannerComesFirst) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.setBet(1);
  rig.spin({"01234", "33301", "56789"});  // 7 on a stake of 1: a big win
  ASSERT_TRUE(rig.finishPresentation());
  auto* show = rig.runtime().findComponent<machine::WinShow>(names::kManager);
  ASSERT_TRUE(show->shownBanner());
  bool toldUnderTheBanner = false;
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        toldUnderTheBanner = toldUnderTheBanner || (show->shownBanner() && !linesShow(rig).caption().empty());
        return !linesShow(rig).caption().empty();
      },
      6));
  EXPECT_FALSE(toldUnderTheBanner);
}

}  // namespace
}  // namespace machine_test
