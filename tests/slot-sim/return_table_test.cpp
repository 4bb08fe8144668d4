// The game's return table: written by `make return-table` from the maths the game plays.

#include "return_table.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "shell/machine_return.h"

namespace slotsim {
namespace {

// Carries over the recorded spins and shares, which decide how the run is split. The seed is not
// part of these options, so callers pass it beside them. The thread count is not part of the
// recorded run either, so it is simply set to 4.
Options tableRun() {
  Options options;
  options.spins = shell::machineReturnRun().spins;
  options.shares = shell::machineReturnRun().shares;
  options.threads = 4;
  return options;
}

TEST(ReturnTable, WasMeasuredOnTheMathsTheGamePlaysWithTheMakeTargetsRun) {
  const shell::MachineReturnRun& run = shell::machineReturnRun();
  EXPECT_EQ(run.mathSha256, builtInMathSha256()) << "the maths changed since the table was measured: make return-table";

  std::ifstream makefile(std::string(SLOT_SOURCE_DIR) + "/Makefile");
  std::stringstream text;
  text << makefile.rdbuf();
  std::smatch found;
  // Needs a name of its own: the match keeps iterators into this string, and std::regex_search
  // refuses a temporary.
  const std::string makeText = text.str();
  // The dot stops at a line end, so the group holds the rest of that one line. A Makefile that
  // could not be read leaves the text empty and fails here, before found[1] is used.
  ASSERT_TRUE(std::regex_search(makeText, found, std::regex(R"(RETURN_TABLE_RUN := (.*))")));
  EXPECT_EQ(found[1].str(), fmt::format("--sweep --return-table --spins {} --seed {} --shares {} --max-half-width {}",
                                        run.spins, run.seed, run.shares, run.maxHalfWidth))
      << "the make target's run changed since the table was written: make return-table";

  // Must hold before the loop below indexes the rows.
  ASSERT_EQ(shell::machineReturns().size(), std::size_t{kSweepConfigurations});
  for (int lines = 1; lines <= 25; ++lines) {
    for (int bet = 1; bet <= 10; ++bet) {
      const shell::MachineReturn* row = shell::machineReturn(lines, bet);
      ASSERT_NE(row, nullptr) << lines << " lines, bet " << bet;
      // Compares addresses, so the lookup has to return the element itself. Rows run by lines,
      // then by bet: 25 lines at bet 10 is (25 - 1) * 10 + 10 - 1 = 249, the last of 250.
      EXPECT_EQ(row, &shell::machineReturns()[static_cast<std::size_t>((lines - 1) * 10 + bet - 1)]);
      EXPECT_GT(row->rtpHalfWidth, 0.0);
      EXPECT_LE(row->rtpHalfWidth, shell::machineReturnRun().maxHalfWidth) << lines << " lines, bet " << bet;
      // A row may have taken more spins than the run asks for, so this is a lower bound.
      EXPECT_GE(row->spins, shell::machineReturnRun().spins);
      // Every stake feeds the jackpots; only where they can be won is that a return.
      EXPECT_LT(row->rtpLongRun, 1.0) << lines << " lines, bet " << bet;
      // The jackpots are in play at 25 lines from bet 2 up. Elsewhere their growth must show up as
      // unwinnable.
      EXPECT_EQ(row->jackpotUnwinnable > 0, !(lines == 25 && bet >= 2)) << lines << " lines, bet " << bet;
      EXPECT_GT(row->hitFrequency, 0.0);
    }
  }
  // By the index formula (0, 1) would land at -10 and (25, 11) at 250, one past the end; both must
  // give null instead.
  EXPECT_EQ(shell::machineReturn(0, 1), nullptr);
  EXPECT_EQ(shell::machineReturn(25, 11), nullptr);
}

// The same run again gives the same figures: a table edited by hand, or written by an older
// simulator, differs.
TEST(ReturnTable, RowsAreTheSimulatorsFiguresForTheirConfiguration) {
#if SLOT_SANITIZED
  GTEST_SKIP() << "tens of millions of spins a row: the normal build checks it";
#endif
  // One configuration without the jackpots and the lowest one with them.
  const std::pair<int, int> configurations[] = {{1, 1}, {25, 2}};
  for (const auto& [lines, bet] : configurations) {
    const shell::MachineReturn& row = *shell::machineReturn(lines, bet);
    Options run = tableRun();
    run.spins = row.spins;  // the row's own run, without a second look
    std::string failure;
    const SweepRow fresh = sweepRow(run, shell::machineReturnRun().seed, lines, bet, failure);
    ASSERT_TRUE(failure.empty()) << failure;
    // Exact equality of doubles is meant: the same spins summed in the same way leave no rounding
    // difference.
    EXPECT_EQ(row.rtpLongRun, fresh.rtpLongRun) << lines << " lines, bet " << bet;
    EXPECT_EQ(row.rtpHalfWidth, (fresh.rtpLongRunCi95[1] - fresh.rtpLongRunCi95[0]) / 2)
        << lines << " lines, bet " << bet;
    EXPECT_EQ(row.jackpotUnwinnable, fresh.jackpotUnwinnable) << lines << " lines, bet " << bet;
    EXPECT_EQ(row.hitFrequency, fresh.hitFrequency) << lines << " lines, bet " << bet;
    // A round that never came has no value in the fresh row and stands as 0 in the table.
    for (std::size_t round = 0; round < 6; ++round)
      EXPECT_EQ(row.spinsPerBonus[round], fresh.spinsPerBonus[round].value_or(0.0)) << "round " << round + 1;
  }
}

TEST(ReturnTable, TheSourceHoldsEveryRowAndTheRunThatMadeIt) {
  Options options = tableRun();
  options.spins = 2000;
  options.shares = 3;
  options.maxHalfWidth = 0.5;
  // The first row has a figure for the first bonus round alone, the second for none. The intervals
  // give half widths of (1.0 - 0.9) / 2 and (0.98 - 0.96) / 2, which in doubles are not quite 0.05
  // and 0.01.
  std::vector<SweepRow> rows = {
      {1, 1, 2000, 0.9, {0.8, 1.0}, 0.95, {0.9, 1.0}, 0.03, 0.25, false, {{100.0, std::nullopt}}},
      {25, 10, 9000, 0.9, {0.85, 0.95}, 0.97, {0.96, 0.98}, 0.0, 0.5, true, {}}};
  const std::string source = returnTableSource(options, 77, rows);
  EXPECT_NE(
      source.find(fmt::format("constexpr MachineReturnRun kRun{{2000, 77, 3, 0.5, \"{}\"}};", builtInMathSha256())),
      std::string::npos);
  // The row takes the long-run return 0.95, not the run's own 0.9, and missing bonus rounds become
  // 0.
  EXPECT_NE(source.find("    {1, 1, 2000, 0.95, 0.04999999999999999, 0.03, 0.25, {100, 0, 0, 0, 0, 0}},\n"),
            std::string::npos);
  EXPECT_NE(source.find("    {25, 10, 9000, 0.97, 0.010000000000000009, 0, 0.5, {0, 0, 0, 0, 0, 0}},\n"),
            std::string::npos);
  EXPECT_NE(source.find("slot-sim --sweep --return-table --spins 2000 --seed 77 --shares 3 --max-half-width 0.5"),
            std::string::npos);
}

}  // namespace
}  // namespace slotsim
