// Which reels are worth waiting for: bonus and jackpot rows still in reach on the active
// lines, from the paytable alone.

#include <gtest/gtest.h>

#include <string>

#include "machine/anticipation.h"
#include "slot_rig.h"

namespace machine_test {
namespace {

using engine::testing::Rows;

machine::Grid gridOf(const Rows& rows) {
  machine::Grid grid{};
  for (int row = 0; row < engine::kRows; ++row)
    for (int reel = 0; reel < engine::kReels; ++reel)
      grid[static_cast<std::size_t>(engine::cellIndex(reel, row))] = rows[static_cast<std::size_t>(row)][reel] - '0';
  return grid;
}

// One letter a reel: '.' nothing, 'a' anticipated, 'c' anticipated and completing.
std::string shape(const std::array<machine::ReelSuspense, engine::kReels>& reels) {
  std::string out;
  for (const auto& r : reels) out += r.completes ? (r.anticipated ? 'c' : 'C') : (r.anticipated ? 'a' : '.');
  return out;
}

std::string triggers(const std::array<machine::ReelSuspense, engine::kReels>& reels) {
  std::string out;
  for (const auto& r : reels) out += static_cast<char>('0' + r.triggers);
  return out;
}

TEST(Anticipation, AReelIsAwaitedWhileAChaseIsInReachOnAnActiveLine) {
  struct Case {
    const char* what;
    Rows rows;
    int lines;
    bool jackpotOn;
    const char* shape;
    const char* triggers;
  };
  // Jaguar is icon 5, the sun pick 7, the jackpot's icon 9; line 1 is the middle row, line 2 the top.
  const Case cases[] = {
      {"two jaguars, the third missed", {"01234", "55012", "67801"}, 1, false, "..a..", "02000"},
      {"three jaguars: the row lands, four are in reach", {"01234", "55512", "67801"}, 1, false, "..ca.", "02300"},
      {"five jaguars: every stop after the second chased", {"01234", "55555", "67801"}, 1, false, "..ccc", "02345"},
      {"late start: reels 2 to 4", {"01234", "01777", "65801"}, 1, false, "....c", "00023"},
      {"on a line that is not active", {"77701", "01234", "56801"}, 1, false, ".....", "00000"},
      {"the same on an active one, four in reach from reel 1", {"77701", "01234", "56801"}, 2, false, "..ca.", "02300"},
      {"jackpot icons with the jackpot off", {"01234", "99990", "67801"}, 25, false, ".....", "00000"},
      {"jackpot icons with the jackpot on", {"01234", "99990", "67801"}, 25, true, "..aca", "02340"},
      {"one icon of each kind: nothing to chase", {"01234", "56789", "01234"}, 25, true, ".....", "00000"},
  };
  const engine::MathTables& tables = engine::SlotMath::builtIn().tables();
  for (const Case& c : cases) {
    const auto reels = machine::reelSuspense(tables, gridOf(c.rows), c.lines, c.jackpotOn);
    EXPECT_EQ(shape(reels), c.shape) << c.what;
    EXPECT_EQ(triggers(reels), c.triggers) << c.what;
  }
}

}  // namespace
}  // namespace machine_test
