#pragma once
// The figures a designer reads off a run.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/slot_stats.h"
#include "options.h"
#include "simulation.h"

namespace slotsim {

struct SourceReturn {
  std::string_view key;  // as in the JSON report
  std::int64_t paid = 0;
  double rtp = 0.0;  // paid / staked
};

// Spins whose return, in stakes, lay in (from, to]; `to` is empty for the open top bucket,
// and the first bucket is the spins that returned nothing.
struct BucketShare {
  std::uint32_t from = 0;
  std::optional<std::uint32_t> to;
  std::uint64_t spins = 0;
  std::int64_t credits = 0;
  double spinShare = 0.0;    // of all spins
  double returnShare = 0.0;  // of everything returned
};

struct LargestWinReport {
  std::uint32_t credits = 0;
  double stakes = 0.0;
  std::uint64_t share = 0;
  std::uint64_t seed = 0;  // the share's own seed: a fresh engine on it plays this win as spin `spin`
  std::uint64_t spin = 0;
};

// The return's running estimate as the spins added up.
struct CurveRow {
  std::uint64_t spins = 0;
  double rtp = 0.0;
  double low = 0.0;  // 95 % band
  double high = 0.0;
};

struct Summary {
  // What was run.
  std::uint64_t spins = 0;
  int lines = 0;
  int bet = 0;
  int threads = 0;
  std::uint64_t shares = 0;
  std::uint64_t seed = 0;
  bool sena = false;
  bool badLuck = false;
  double seconds = 0.0;
  double spinsPerSecond = 0.0;
  MathChoice math;

  // What it returned. Returns are shares of the stakes; the spread is in stakes of one spin.
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  double rtp = 0.0;
  std::array<double, 2> rtpCi95{};
  double sdPerSpin = 0.0;
  double volatilityIndex = 0.0;  // 1.645 sd: the 90 % figure
  double hitFrequency = 0.0;
  bool jackpotOn = false;
  std::array<SourceReturn, 10> bySource{};  // lines, jackpot, sena, bad_luck, bonus1..bonus6
  // A run is too short for the big jackpots to be won at their long-run size: counting what
  // the jackpots grew and have not paid yet gives the return of the machine in the long run.
  // Every stake feeds the jackpots, but only where they can be won is that growth a return.
  double jackpotGrowth = 0.0;      // credits
  double jackpotUnwinnable = 0.0;  // share of the stakes fed to jackpots this setting cannot win
  double jackpotLongRun = 0.0;
  double rtpLongRun = 0.0;
  std::array<double, 2> rtpLongRunCi95{};
  // Spread and largest win with each jackpot paid at its long-run size, not at the size this
  // run reached: the plain figures grow with the run's length where the jackpots are on.
  // Empty where a jackpot in play was never won, since its size cannot be told then.
  std::optional<double> sdPerSpinLongRun;
  std::optional<double> largestWinLongRun;  // stakes
  std::uint64_t clampedSpins = 0;
  std::array<std::int64_t, 6> bonusCounts{};
  std::array<double, 6> bonusPer1000{};
  std::array<std::optional<double>, 6> spinsPerBonus{};  // none when the round never came
  std::array<std::int64_t, 3> jackpotCounts{};
  std::array<BucketShare, kBuckets> distribution{};
  LargestWinReport largestWin;
  std::vector<CurveRow> curve;
  engine::SlotStats stats;
};

Summary summarize(const Options& options, std::uint64_t seed, const RunResult& run);

// 1.96 sd of one spin over the root of the spins: the half width of the 95 % interval.
double halfWidth95(double sdPerSpin, double spins);

// Standard deviation of one spin's return in stakes, from the spins' sums.
double sdInStakes(std::uint64_t spins, std::int64_t returned, double returnedSquares, double stake);

}  // namespace slotsim
