/*
 * Plays single sessions on an engine fed with chosen grids, then checks the summary and the
 * threaded runner that build on them. The scripted tests push the random draws first and play
 * afterwards, so the draws left over show exactly how many spins were taken. The summary test
 * skips play and feeds in finished results small enough to work out by hand. The last test
 * compares whole runs on one and four threads from the same seed.
 */
#include "sessions.h"

#include <gtest/gtest.h>

#include "engine/slot_rig.h"

namespace slotsim {
namespace {

using engine::testing::kLosing;
using engine::testing::Rig;

// Five of icon 0 on the middle row, the only line at one line: 25 per credit of bet.
constexpr engine::testing::Rows kWin = {"12312", "00000", "12312"};

// Three credits at a stake of 1 pay for three losing spins, well under the limit of 10, so it is
// the empty credit that ends the session. No draws left over means that each pushed grid was
// played.
TEST(SessionTest, PlaysUntilTheCreditFallsShortOfTheStake) {
  Rig rig;
  rig.init();
  rig.setLines(1);
  rig.slot.debugCredit(3);
  for (int spin = 0; spin < 3; ++spin) engine::testing::pushGrid(rig.random, kLosing, 1);
  const SessionResult result = playSession(rig.slot, 10);
  EXPECT_EQ(result.spins, 3u);
  EXPECT_EQ(result.finalCredit, 0u);
  EXPECT_EQ(rig.random.remaining(), 0u);
}

TEST(SessionTest, StopsAtItsLongestSessionWithWhatItWon) {
  Rig rig;
  rig.init();
  rig.setLines(1);
  rig.slot.debugCredit(2);
  // 2 - 1 = 1; 1 - 1 + 25 = 25; 25 - 1 = 24, and the fourth spin is never played.
  for (const auto& grid : {kLosing, kWin, kLosing, kLosing}) engine::testing::pushGrid(rig.random, grid, 1);
  const SessionResult result = playSession(rig.slot, 3);
  EXPECT_EQ(result.spins, 3u);
  EXPECT_EQ(result.finalCredit, 24u);
  // The fourth grid is untouched: three rows of five icons, one draw each.
  EXPECT_EQ(rig.random.remaining(), 15u);
}

TEST(SessionTest, SummaryOfKnownSessions) {
  Options options;
  options.lines = 1;
  options.bet = 2;  // stake 2
  // Five sessions that start with 10 credits and last at most 10 spins. Only the result {10, 24}
  // reaches that limit.
  options.sessions = SessionSpec{5, 10, 10};
  const std::vector<SessionResult> sessions = {{3, 0}, {10, 24}, {1, 1}, {5, 10}, {3, 11}};
  const SessionSummary s = summarizeSessions(options, 9, sessions);
  // Lengths sorted 1 3 3 5 10 and finals 0 1 10 11 24; nearest ranks 1, 2, 3, 4, 5 of 5.
  EXPECT_EQ(s.length, (Percentiles{1, 3, 3, 5, 10}));
  EXPECT_EQ(s.finalCredit, (Percentiles{0, 1, 10, 11, 24}));
  EXPECT_DOUBLE_EQ(s.meanLength, 22.0 / 5);
  EXPECT_DOUBLE_EQ(s.meanFinalCredit, 46.0 / 5);
  EXPECT_DOUBLE_EQ(s.shareAhead, 2.0 / 5) << "11 and 24 are above 10; 10 is not";
  EXPECT_DOUBLE_EQ(s.shareBroke, 2.0 / 5) << "0 and 1 are below the stake of 2";
  EXPECT_DOUBLE_EQ(s.shareAtLimit, 1.0 / 5);
  std::uint64_t binned = 0;
  for (const LengthBin& bin : s.bins) binned += bin.sessions;
  // The 99th percentile is the longest of five, so every session is in a bin.
  EXPECT_EQ(binned, 5u);
  EXPECT_EQ(s.longer, 0u);
  EXPECT_EQ(s.bins.front().from, 0u);
  EXPECT_GT(s.bins.back().to, 10u);
}

TEST(SessionTest, SameSeedSameSessionsOnAnyThreads) {
  const MachineSettings machine{25, 2, false, false};
  const SessionSpec spec{300, 2000, 400};
  const auto one = runSessions(machine, spec, 1, 5);
  const auto four = runSessions(machine, spec, 4, 5);
  ASSERT_EQ(one.size(), 300u);
  bool anyWon = false;
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].spins, four[i].spins) << i;
    EXPECT_EQ(one[i].finalCredit, four[i].finalCredit) << i;
    // A session ends in one of two ways: at 400 spins, or with less than the stake of 25 * 2 = 50.
    EXPECT_TRUE(one[i].spins == 400 || one[i].finalCredit < 50) << i;
    anyWon = anyWon || one[i].finalCredit > 2000;
  }
  // Without a session that ended ahead, the comparison would have covered losing play only.
  EXPECT_TRUE(anyWon);
}

}  // namespace
}  // namespace slotsim
