/*
 * Runs a sweep over 1 to 25 lines and bets 1 to 10 and checks the order of its rows and that a row
 * equals the same configuration played alone. The rows then go through the CSV, text and JSON
 * writers, whose output is checked by line counts or parsed back.
 */
#include "sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "json_reader.h"

namespace slotsim {
namespace {

TEST(SweepTest, EveryConfigurationOnceAndEachRowIsThatRun) {
  Options options;
  options.spins = 3000;
  options.threads = 2;
  options.shares = 5;
  const SweepResult sweep = runSweep(options, 12);
  ASSERT_TRUE(sweep.failure.empty()) << sweep.failure;
  ASSERT_EQ(sweep.rows.size(), 250u);
  for (std::size_t i = 0; i < sweep.rows.size(); ++i) {
    // Bets run fastest: index 163 is 163 / 10 + 1 = 17 lines and 163 % 10 + 1 = bet 4.
    EXPECT_EQ(sweep.rows[i].lines, static_cast<int>(i / 10 + 1));
    EXPECT_EQ(sweep.rows[i].bet, static_cast<int>(i % 10 + 1));
    EXPECT_EQ(sweep.rows[i].jackpotOn, sweep.rows[i].lines == 25 && sweep.rows[i].bet >= 2);
  }

  Options single = options;
  single.lines = 17;
  single.bet = 4;
  // Same spins, seed and 5 shares but 3 threads instead of 2: the shares fix the figures, so they
  // must match exactly.
  const Summary alone = summarize(single, 12, runSimulation({{17, 4, false, false}, 3000, 12, 5, 0, 5}, 3));
  const SweepRow& row = sweep.rows[16 * 10 + 3];
  EXPECT_EQ(row.rtp, alone.rtp);
  EXPECT_EQ(row.rtpCi95, alone.rtpCi95);
  EXPECT_EQ(row.rtpLongRun, alone.rtpLongRun);
  EXPECT_EQ(row.rtpLongRunCi95, alone.rtpLongRunCi95);
  EXPECT_EQ(row.jackpotUnwinnable, alone.jackpotUnwinnable);
  EXPECT_EQ(row.hitFrequency, alone.hitFrequency);
  EXPECT_EQ(row.spins, 3000u);

  const std::string csv = sweepCsv(sweep.rows);
  // A header and 250 rows.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 251);
  EXPECT_TRUE(
      csv.starts_with("lines,bet,rtp,rtp_ci95_low,rtp_ci95_high,rtp_long_run,hit_frequency,jackpot_on,"
                      "rtp_long_run_ci95_low,rtp_long_run_ci95_high,jackpot_growth_unwinnable\n1,1,"));
  const std::string text = sweepText(options, 12, sweep.rows);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 252);
  const auto json = testing::JsonReader::parse(sweepJson(options, 12, sweep.rows));
  ASSERT_EQ(json["rows"].array().size(), 250u);
  const auto& jsonRow = json["rows"].array()[16 * 10 + 3];
  EXPECT_EQ(jsonRow["lines"].number(), 17);
  EXPECT_EQ(jsonRow["bet"].number(), 4);
  EXPECT_EQ(jsonRow["rtp"].number(), alone.rtp);
}

}  // namespace
}  // namespace slotsim
