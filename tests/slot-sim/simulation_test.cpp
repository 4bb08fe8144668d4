/*
 * Plays seeded runs of the slot simulation and checks that their counts, statistics and JSON
 * report agree with one another. A run yields a tally kept by the simulator and statistics kept by
 * the engine; summarize turns both into figures, and the report is parsed back to be checked. Some
 * tests instead feed a tally by hand or play a tiny custom maths whose return can be worked out on
 * paper. Seeds are fixed, so a test that needs a jackpot or a bonus round asserts first that its
 * run had one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <regex>
#include <string>

#include "engine/math_model.h"
#include "json_reader.h"
#include "reports.h"
#include "simulation.h"
#include "summary.h"

namespace slotsim {
namespace {

using testing::JsonReader;
using testing::JsonValue;

// Leaves lines and bet at their defaults, which the tests below count on being 25 and 6, a stake
// of 150 credits.
Options smallRun(std::uint64_t spins = 30000, int threads = 3) {
  Options options;
  options.spins = spins;
  options.threads = threads;
  return options;
}

// The configuration is filled by position, so the order lines, bet, sena, badLuck matters:
// swapping the two switches would still compile.
RunResult run(const Options& options, std::uint64_t seed) {
  return runSimulation({options.lines, options.bet, options.sena, options.badLuck}, options.spins, options.threads,
                       seed);
}

// The seed goes in twice, once to play the run and once to be reported with it.
std::string jsonOf(const Options& options, std::uint64_t seed) {
  return jsonReport(summarize(options, seed, run(options, seed)));
}

double sumOf(const JsonValue& object) {
  double sum = 0;
  for (const auto& [key, value] : object.object()) sum += value.number();
  return sum;
}

// Shares may differ by one spin at most and must add up to the whole: 10 spins over 3 workers can
// only be 4, 3 and 3, in some order.
TEST(ShareTest, SplitsEverySpinAndEvenly) {
  struct Case {
    std::uint64_t spins;
    int workers;
  };
  // Case{2, 5} has more workers than spins, so some shares are empty; Case{7, 7} and Case{1, 1}
  // divide exactly.
  for (const Case c : {Case{10, 3}, Case{2, 5}, Case{1'000'000, 15}, Case{7, 7}, Case{1, 1}}) {
    // least starts at the whole run, which no share can exceed, so the first share replaces it or
    // equals it.
    std::uint64_t total = 0, least = c.spins, most = 0;
    for (int i = 0; i < c.workers; ++i) {
      const std::uint64_t share = shareOf(c.spins, c.workers, i);
      total += share;
      least = std::min(least, share);
      most = std::max(most, share);
    }
    EXPECT_EQ(total, c.spins);
    EXPECT_LE(most - least, 1u);
  }
}

TEST(SimulationTest, EachSpinIsCountedOnceWithEverythingItReturned) {
  const RunResult result = run(smallRun(), 5);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  // The simulator's tally and the engine's statistics count separately; 30000 in both shows that
  // no bonus spin was taken for a paid one.
  EXPECT_EQ(result.tally.spins, 30000u);
  EXPECT_EQ(result.stats.hands, 30000);
  EXPECT_EQ(result.stats.creditIn, 30000 * 150);
  // Bonus rounds are played to their end and top-ups are not returns.
  EXPECT_EQ(result.tally.returned, result.stats.creditOut);
  // Strict bounds on both sides: a run of 30000 spins must hold both winning and losing ones.
  EXPECT_GT(result.tally.hits, 0u);
  EXPECT_LT(result.tally.hits, result.tally.spins);
}

TEST(SimulationTest, JsonFiguresAreCompleteAndAgree) {
  const JsonValue root = JsonReader::parse(jsonOf(smallRun(), 11));
  for (const char* field :
       {"spins", "lines", "bet", "threads", "seed", "seconds", "spins_per_second", "staked", "paid", "rtp", "rtp_ci95",
        "rtp_by_source", "bonus_per_1000", "jackpot_counts", "hit_frequency", "sd_per_spin"}) {
    // A missing field is expected to throw, so each absent name is reported by itself instead of
    // ending the test.
    EXPECT_NO_THROW(root[field]) << field;
  }
  const double spins = root["spins"].number();
  EXPECT_EQ(spins, 30000);
  EXPECT_EQ(root["lines"].number(), 25);
  EXPECT_EQ(root["bet"].number(), 6);
  EXPECT_EQ(root["threads"].number(), 3);
  EXPECT_EQ(root["seed"].number(), 11);
  EXPECT_EQ(root["staked"].number(), spins * 150);

  const double rtp = root["rtp"].number();
  EXPECT_DOUBLE_EQ(rtp, root["paid"].number() / root["staked"].number());
  // The shares by source are rounded one by one, hence a tolerance here, while the credits below
  // are whole numbers and must add up exactly.
  EXPECT_NEAR(sumOf(root["rtp_by_source"]), rtp, 1e-12);
  EXPECT_EQ(sumOf(root["paid_by_source"]), root["paid"].number());
  for (const char* key :
       {"lines", "jackpot", "sena", "bad_luck", "bonus1", "bonus2", "bonus3", "bonus4", "bonus5", "bonus6"}) {
    EXPECT_NO_THROW(root["rtp_by_source"][key]) << key;
  }

  const auto& ci = root["rtp_ci95"].array();
  ASSERT_EQ(ci.size(), 2u);
  const double sd = root["sd_per_spin"].number();
  EXPECT_GT(sd, 0);
  // The spread is per spin and in stakes, like the return, so dividing it by the root of the spins
  // gives the standard error; 1.96 of those either way make the 95 % interval.
  EXPECT_NEAR(ci[0].number(), rtp - 1.96 * sd / std::sqrt(spins), 1e-12);
  EXPECT_NEAR(ci[1].number(), rtp + 1.96 * sd / std::sqrt(spins), 1e-12);

  for (int k = 1; k <= 6; ++k) {
    const std::string key = "bonus" + std::to_string(k);
    EXPECT_DOUBLE_EQ(root["bonus_per_1000"][key].number(), 1000 * root["bonus_counts"][key].number() / spins) << key;
  }
  EXPECT_GT(root["bonus_counts"]["bonus1"].number(), 0);
  ASSERT_EQ(root["jackpot_counts"].array().size(), 3u);
  const double hits = root["hit_frequency"].number();
  EXPECT_GT(hits, 0);
  EXPECT_LT(hits, 1);
}

// The report without its timing, which is the only part that may differ between equal runs.
std::string figures(const std::string& json) {
  // The raw string needs its own delimiter because the pattern contains a parenthesis followed by
  // a quote, which would end a plain one. The pattern also takes the comma after the value, so
  // both fields must be followed by another.
  static const std::regex timing(R"re("(seconds|spins_per_second)":[^,]*,)re");
  return std::regex_replace(json, timing, "");
}

TEST(SimulationTest, SameSeedAndThreadsGiveTheSameFigures) {
  const std::string first = figures(jsonOf(smallRun(20000, 4), 99));
  // Makes sure the timing is really gone; left in, it would make the comparison below fail at
  // random. The search also covers spins_per_second, which contains the same word.
  ASSERT_EQ(first.find("seconds"), std::string::npos);
  EXPECT_EQ(figures(jsonOf(smallRun(20000, 4), 99)), first);
  EXPECT_NE(figures(jsonOf(smallRun(20000, 4), 100)), first);
}

TEST(SimulationTest, LinesBetAndSwitchesReachTheEngine) {
  // 7 lines at bet 3 stake 21 credits a spin, so a setting lost on the way would change creditIn.
  Options narrow = smallRun(20000, 2);
  narrow.lines = 7;
  narrow.bet = 3;
  const RunResult atSeven = run(narrow, 3);
  EXPECT_EQ(atSeven.stats.creditIn, 20000 * 21);
  EXPECT_EQ(atSeven.stats.creditOutJackpot, 0) << "the jackpot needs 25 lines";

  // The same options and seed are run with both switches off and then on, so what the two extras
  // pay must come from the switches.
  Options plain = smallRun(20000, 2);
  const RunResult off = run(plain, 3);
  EXPECT_EQ(off.stats.creditOutSena, 0);
  EXPECT_EQ(off.stats.creditOutBadLuck, 0);

  plain.sena = true;
  plain.badLuck = true;
  const RunResult on = run(plain, 3);
  EXPECT_GT(on.stats.countSena, 0);
  // Each one counted pays a fixed 20000 credits, so the count and the credits must match exactly.
  EXPECT_EQ(on.stats.creditOutSena, on.stats.countSena * 20000);
  EXPECT_GT(on.stats.creditOutBadLuck, 0);
  EXPECT_EQ(on.tally.returned, on.stats.creditOut);
}

}  // namespace
}  // namespace slotsim

namespace slotsim {
namespace {

// Every stake feeds each jackpot 1 %, and a won jackpot restarts from its minimum; so what the
// jackpots paid plus what they grew is 3 % of the stakes plus the minimum of every win, less
// the hundredths a win drops. The long-run figure rests on that.
TEST(SimulationTest, JackpotsPaidAndGrownAccountForEveryStake) {
  // 200000 spins at 150 stake 30,000,000 credits, of which 3 %, or 900,000, goes to the three
  // jackpots.
  const Options options = smallRun(200000, 2);
  const testing::JsonValue root = testing::JsonReader::parse(jsonOf(options, 21));
  const double staked = root["staked"].number();
  const auto& wins = root["jackpot_counts"].array();
  ASSERT_GT(wins[2].number(), 0) << "the run should win jackpot 3";
  // jackpot_counts starts with jackpot 1, so the minima fall from 200000 to 50000.
  const double minima = wins[0].number() * 200000 + wins[1].number() * 100000 + wins[2].number() * 50000;
  const double paidAndGrown = root["paid_by_source"]["jackpot"].number() + root["jackpot_growth"].number();
  const double dropped = 0.03 * staked + minima - paidAndGrown;
  // A win pays whole credits and drops the fraction, less than one credit each time. The small
  // negative bound leaves room for rounding in the doubles.
  EXPECT_GE(dropped, -1e-6);
  EXPECT_LT(dropped, wins[0].number() + wins[1].number() + wins[2].number());
  EXPECT_NEAR(root["jackpot_long_run"].number(), paidAndGrown / staked, 1e-12);
  EXPECT_NEAR(root["rtp_long_run"].number(), (root["paid"].number() + root["jackpot_growth"].number()) / staked, 1e-12);
  EXPECT_EQ(root["jackpot_growth_unwinnable"].number(), 0.0);
}

// Where the jackpots cannot be won, what the stakes feed them is reported on its own and
// never counted as a return.
TEST(SimulationTest, JackpotGrowthCountsAsReturnOnlyWhereTheJackpotsCanBeWon) {
  struct Case {
    int lines;
    int bet;
  };
  // Bet 1 on 25 lines fails on the bet, the others on the lines. Case{10, 5} stakes 50 credits, as
  // much as 25 lines at bet 2 where the jackpots can be won, so the stake alone does not decide.
  for (const Case c : {Case{1, 1}, Case{25, 1}, Case{20, 2}, Case{10, 5}}) {
    Options options = smallRun(20000, 2);
    options.lines = c.lines;
    options.bet = c.bet;
    const JsonValue root = JsonReader::parse(jsonOf(options, 4));
    const std::string at = std::to_string(c.lines) + " lines, bet " + std::to_string(c.bet);
    EXPECT_EQ(root["rtp_long_run"].number(), root["rtp"].number()) << at;
    EXPECT_EQ(root["jackpot_long_run"].number(), 0.0) << at;
    // Three jackpots at 1 % of the stake each, given as a share of the stakes; jackpot_growth is
    // the same amount in credits.
    EXPECT_NEAR(root["jackpot_growth_unwinnable"].number(), 0.03, 1e-12) << at;
    EXPECT_NEAR(root["jackpot_growth"].number(), 0.03 * root["staked"].number(), 1e-6) << at;
    // No jackpot is won here, so the long-run figures are the run's own.
    EXPECT_EQ(root["rtp_long_run_ci95"].array()[0].number(), root["rtp_ci95"].array()[0].number()) << at;
    EXPECT_EQ(root["sd_per_spin_long_run"].number(), root["sd_per_spin"].number()) << at;
  }
}

// The long-run figures put each jackpot at a size of their own: its minimum for the interval of
// the long-run return, its long-run size (the minimum and 1 % of the stake for every spin
// between two wins) for the spread and the largest win. The same spins summed by hand agree.
TEST(SimulationTest, LongRunFiguresPutEachJackpotAtItsOwnSize) {
  struct Spin {
    std::uint32_t credits;
    JackpotWin jackpot;
  };
  // The credits include the jackpot, so the second spin won 150 beside its 60000 and the last one
  // 30 beside its 120000. The first won 300 and no jackpot.
  const std::vector<Spin> spins = {{300, {}}, {60150, {3, 60000}}, {250000, {1, 250000}}, {120030, {2, 120000}}};
  constexpr std::uint32_t kStake = 150;  // 25 lines, bet 6: the jackpots are on
  constexpr std::uint64_t kLosing = 1000;
  RunResult result;
  // With these losing spins the run has 1004 in all, each of which counts in the mean and the
  // spread.
  for (std::uint64_t i = 0; i < kLosing; ++i) result.tally.add(0, kStake, 0);
  for (const Spin& spin : spins) {
    result.tally.add(spin.credits, kStake, 0, spin.jackpot);
    // Level 0 means no jackpot. Levels count from 1 and the array from 0, so without this the
    // index below would be out of range.
    if (spin.jackpot.level == 0) continue;
    ++result.stats.countJackpot[spin.jackpot.level - 1];
    result.stats.creditOutJackpot += spin.jackpot.credits;
  }
  const double n = static_cast<double>(result.tally.spins);
  // No engine played these spins, so the statistics that go with the tally are filled in by hand
  // and must match it.
  result.stats.hands = result.tally.spins;
  result.stats.creditIn = static_cast<std::int64_t>(n) * kStake;
  result.stats.creditOut = result.tally.returned;
  Options options = smallRun(result.tally.spins, 1);
  const Summary s = summarize(options, 1, result);

  const std::array<double, 3> minimum = {200000, 100000, 50000};
  // Works out the spread directly: each jackpot paid is swapped for the given size while the
  // credits beside it stay. It divides by n - 1, as for a sample, and by the stake, which gives
  // stakes per spin.
  const auto sdWith = [&](const std::array<double, 3>& sizes) {
    std::vector<double> returns(kLosing, 0.0);
    for (const Spin& spin : spins) {
      const double beside = spin.credits - spin.jackpot.credits;
      returns.push_back(spin.jackpot.level == 0 ? beside : beside + sizes[spin.jackpot.level - 1]);
    }
    const double mean = std::accumulate(returns.begin(), returns.end(), 0.0) / n;
    double squares = 0;
    for (const double r : returns) squares += (r - mean) * (r - mean);
    return std::sqrt(squares / (n - 1)) / kStake;
  };
  // The jackpots stand at their minimum here, so the interval does not depend on how large they
  // happened to grow.
  const double half = 1.96 * sdWith(minimum) / std::sqrt(n);
  EXPECT_NEAR(s.rtpLongRunCi95[1] - s.rtpLongRun, half, 1e-9);
  EXPECT_NEAR(s.rtpLongRun - s.rtpLongRunCi95[0], half, 1e-9);
  std::array<double, 3> longRun{};
  // The stake feeds each jackpot 1.5 credits a spin, so over 1004 spins it grows by 1506: jackpot
  // 1 reaches 201506 and jackpot 3 reaches 51506.
  for (std::size_t k = 0; k < 3; ++k) longRun[k] = minimum[k] + kStake / 100.0 * n;  // each won once in n spins
  ASSERT_TRUE(s.sdPerSpinLongRun.has_value());
  EXPECT_NEAR(*s.sdPerSpinLongRun, sdWith(longRun), 1e-9);
  ASSERT_TRUE(s.largestWinLongRun.has_value());
  EXPECT_NEAR(*s.largestWinLongRun, longRun[0] / kStake, 1e-9);     // jackpot 1, with nothing beside it
  // With the sizes actually paid put back in, the same sum must give the run's ordinary spread.
  EXPECT_NEAR(s.sdPerSpin, sdWith({250000, 120000, 60000}), 1e-9);  // the sizes this run paid

  // With a level never won its long-run size is not known, and neither are these.
  RunResult unwon = result;
  // Index 1 is jackpot 2. With no win there is no number of spins between wins from which to take
  // its size.
  unwon.stats.countJackpot[1] = 0;
  EXPECT_FALSE(summarize(options, 1, unwon).sdPerSpinLongRun.has_value());
}

// On a real run the long-run interval leaves out the sizes the jackpots happened to reach.
TEST(SimulationTest, TheLongRunIntervalIsNarrowerThanTheRunsWhereJackpotsAreWon) {
  const Options options = smallRun(400000, 3);
  const RunResult result = run(options, 21);
  // Without a jackpot win both intervals could be equal, and the strict comparison below would
  // fail for no fault of the summary.
  ASSERT_GT(result.stats.countJackpot[2], 0) << "the run should win jackpot 3";
  const Summary s = summarize(options, 21, result);
  EXPECT_LT(s.rtpLongRunCi95[1] - s.rtpLongRunCi95[0], s.rtpCi95[1] - s.rtpCi95[0]);
  EXPECT_NEAR((s.rtpLongRunCi95[0] + s.rtpLongRunCi95[1]) / 2, s.rtpLongRun, 1e-12);
}

// A machine that returns far more than it takes: one share's credit passes 2^32 many times
// over, and still every prize is counted.
TEST(SimulationTest, ACreditThatOutgrows32BitsLosesNoPrize) {
  // Icons 0 and 1 are drawn equally often, so five 0s come once in 2^5 = 32 spins, and 2,000,000 /
  // 32 gives the 62500 credits a spin. The win limits are set far above the prize so that no grid
  // is redrawn.
  engine::MathTables t = engine::builtInTables();
  t.iconWeights = {engine::IconWeights{1, 1}, engine::IconWeights{1, 1}};
  engine::PaytableRow row;
  row.icons = {0, 0, 0, 0, 0};
  row.prize = 2'000'000;  // a spin returns 62500 credits on average: 2^32 within 70000 spins
  t.paytable = {row};
  t.columns = {};
  t.acceptance.bigWin = t.acceptance.mediumWin = 1'000'000'000;
  // The run is given a pointer to this object, so it has to live until the run has ended.
  const engine::SlotMath math(t);
  // One share plays all 300000 spins, so a single credit takes every prize; split up, each would
  // grow less.
  const RunResult result = runSimulation({{1, 1, false, false, &math}, 300000, 3, 1, 0, 1}, 1);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_EQ(result.clampedSpins, 0u);
  EXPECT_EQ(result.stats.creditOut, result.tally.returned);
  EXPECT_EQ(result.stats.creditOut, result.stats.creditOutSlot);
  // Every prize is 2,000,000 credits, so a remainder would mean that part of one was lost.
  EXPECT_EQ(result.stats.creditOut % 2'000'000, 0);
  const double wins = static_cast<double>(result.stats.creditOut / 2'000'000);
  // Allows about four standard errors, roughly 0.0013 around 0.03125. The spread of a rare win is
  // taken as the root of p / n.
  EXPECT_NEAR(wins / 300000, 1.0 / 32, 4 * std::sqrt(1.0 / 32 / 300000));
  // The expected total is 300000 * 62500 = 18.75 billion, well above 2^33, which is about 8.6
  // billion.
  EXPECT_GT(result.stats.creditOut, std::int64_t{1} << 33);
}

}  // namespace
}  // namespace slotsim

namespace slotsim {
namespace {

// The upper ends are 1, 2, 5, 10, 20, 50, 100 and 500 stakes, with no end to the last bucket and
// bucket 0 for spins that return nothing. At a stake of 150, 150 credits are in bucket 1 and 151
// in bucket 2. The largest 32-bit value shows that the sorting does not overflow.
TEST(SpinTallyTest, BucketsHoldTheirUpperEndAndNotTheirLowerOne) {
  constexpr std::uint32_t kStake = 150;
  struct Spin {
    std::uint32_t credits;
    std::size_t bucket;
  };
  // Each boundary, and one credit above it, in stakes of 150.
  const std::vector<Spin> spins = {
      {0, 0},     {1, 1},     {150, 1},   {151, 2},   {300, 2},     {301, 3},         {750, 3},
      {751, 4},   {1500, 4},  {1501, 5},  {3000, 5},  {3001, 6},    {7500, 6},        {7501, 7},
      {15000, 7}, {15001, 8}, {75000, 8}, {75001, 9}, {4000000, 9}, {4294967295u, 9},
  };
  SpinTally tally;
  std::array<WinBucket, kBuckets> expected{};
  for (const Spin& spin : spins) {
    EXPECT_EQ(bucketOf(spin.credits, kStake), spin.bucket) << spin.credits;
    tally.add(spin.credits, kStake, 3);
    expected[spin.bucket].spins += 1;
    expected[spin.bucket].credits += spin.credits;
  }
  for (std::size_t b = 0; b < kBuckets; ++b) {
    EXPECT_EQ(tally.buckets[b].spins, expected[b].spins) << b;
    EXPECT_EQ(tally.buckets[b].credits, expected[b].credits) << b;
  }
  EXPECT_EQ(tally.spins, spins.size());
  // The zero spin is the one that is not a hit.
  EXPECT_EQ(tally.hits, spins.size() - 1);
  EXPECT_EQ(tally.largest.credits, 4294967295u);
  // Spins count from 1 within a share, so the last of the list has the list's size as its number.
  EXPECT_EQ(tally.largest.spin, spins.size());
  EXPECT_EQ(tally.largest.share, 3u);
}

// On a tie the left side of the sum keeps its win, so merging shares in order always names the
// same one. The 700 of the second share replaces the 500; an equal 500 does not.
TEST(SpinTallyTest, TheFirstOfEqualLargestWinsIsKept) {
  SpinTally first, second;
  first.add(500, 25, 0);
  second.add(500, 25, 1);
  second.add(700, 25, 1);
  SpinTally sum = first;
  sum += second;
  EXPECT_EQ(sum.largest.credits, 700u);
  EXPECT_EQ(sum.largest.share, 1u);
  EXPECT_EQ(sum.largest.spin, 2u);
  // Starts the second share afresh, now with a win that only ties.
  second = {};
  second.add(500, 25, 1);
  sum = first;
  sum += second;
  EXPECT_EQ(sum.largest.share, 0u);
}

TEST(SimulationTest, DistributionAddsUpAndTheLargestWinReplaysFromItsSeed) {
  const Options options = smallRun(40000, 2);
  const RunResult result = run(options, 31);
  const Summary summary = summarize(options, 31, result);
  double spinShares = 0, returnShares = 0;
  std::uint64_t spins = 0;
  for (const BucketShare& bucket : summary.distribution) {
    spinShares += bucket.spinShare;
    returnShares += bucket.returnShare;
    spins += bucket.spins;
  }
  EXPECT_EQ(spins, 40000u);
  EXPECT_NEAR(spinShares, 1.0, 1e-12);
  EXPECT_NEAR(returnShares, 1.0, 1e-12);
  // Bucket 0 holds exactly the spins that returned nothing, so it is what the hit frequency leaves
  // over.
  EXPECT_DOUBLE_EQ(summary.distribution[0].spinShare, 1.0 - summary.hitFrequency);
  EXPECT_DOUBLE_EQ(summary.volatilityIndex, 1.645 * summary.sdPerSpin);
  for (std::size_t k = 0; k < 6; ++k) {
    // A round that never came has no value, so this must hold before the value is read.
    ASSERT_TRUE(summary.spinsPerBonus[k]) << k;
    EXPECT_DOUBLE_EQ(*summary.spinsPerBonus[k], 40000.0 / static_cast<double>(summary.bonusCounts[k]));
  }

  const LargestWinReport& largest = summary.largestWin;
  ASSERT_GT(largest.credits, 0u);
  EXPECT_DOUBLE_EQ(largest.stakes, largest.credits / 150.0);
  Progress progress;
  // The reported seed is that of the share which won. Since spins count from 1, the spin's number
  // is also how many to play: the replay stops on the win itself.
  const ShareResult replay = playShare({25, 6, false, false}, 0, largest.seed, largest.spin, progress);
  EXPECT_EQ(replay.tally.largest.credits, largest.credits);
  EXPECT_EQ(replay.tally.largest.spin, largest.spin) << "the win is the last spin of the replay";
}

TEST(SimulationTest, RunningEstimateEndsAtTheRunsReturn) {
  const Options options = smallRun(40000, 2);
  const Summary summary = summarize(options, 32, run(options, 32));
  ASSERT_GE(summary.curve.size(), 10u);
  // The points must strictly rise, so the curve may not repeat a spin count.
  for (std::size_t i = 1; i < summary.curve.size(); ++i) EXPECT_GT(summary.curve[i].spins, summary.curve[i - 1].spins);
  const CurveRow& last = summary.curve.back();
  EXPECT_EQ(last.spins, 40000u);
  // The last point covers the whole run, so its return and interval must be those of the summary.
  EXPECT_DOUBLE_EQ(last.rtp, summary.rtp);
  EXPECT_NEAR(last.low, summary.rtpCi95[0], 1e-12);
  EXPECT_NEAR(last.high, summary.rtpCi95[1], 1e-12);
}

TEST(ShareTest, CurveMarksRiseByHalfOctavesToTheLastSpin) {
  const std::vector<std::uint64_t> marks = curveMarks(1'000'000);
  ASSERT_EQ(marks.size(), kCurvePoints);
  EXPECT_EQ(marks.back(), 1'000'000u);
  // 181 / 256 is about 0.7071, one over the root of 2, in whole numbers: the mark before the last
  // is at 707031 and the one before that at half the run.
  EXPECT_EQ(marks[kCurvePoints - 2], 1'000'000u * 181 / 256);
  EXPECT_EQ(marks[kCurvePoints - 3], 500'000u);
  // Neighbours may be equal, since in a short run several early marks round to the same spin.
  for (std::size_t c = 1; c < marks.size(); ++c) EXPECT_LE(marks[c - 1], marks[c]);
  // A run without spins still gets its full set of marks, all 0.
  EXPECT_EQ(curveMarks(0), std::vector<std::uint64_t>(kCurvePoints, 0));
}

}  // namespace
}  // namespace slotsim
