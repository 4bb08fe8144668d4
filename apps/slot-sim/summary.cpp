/*
 * Turns the raw counts of a finished run into report figures: returns, spreads, confidence
 * intervals, hit and bonus rates, the win distribution and the running curve. `summarize` reads
 * the engine's statistics and the spin tally and fills one `Summary`, in which later figures build
 * on earlier ones, as the long-run return does on `jackpotOn` and `jackpotGrowth`. Spreads come
 * from sums of the returns and of their squares, so the single spins need not be kept. Jackpots
 * are looked at in two ways: as this run paid them, and at the size they would have in the long
 * run.
 */
#include "summary.h"

#include <algorithm>
#include <cmath>

#include "engine/math_model.h"
#include "platform/services/seeded_random.h"

namespace slotsim {
namespace {

// A whole of zero gives 0 instead of a division by zero, so a run that staked or returned nothing
// still has finite shares.
double share(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// The spread of one spin's return in stakes had each jackpot level k paid `sizes[k]` credits
// instead of what it paid in the run.
double sdWithJackpotsAt(const RunResult& run, const std::array<double, 3>& sizes, double stake) {
  const SpinTally& t = run.tally;
  if (t.spins < 2) return 0.0;
  // Taking out the jackpots as paid leaves the credits of everything else; the loop adds each
  // level back at its given size.
  double sum = static_cast<double>(t.returned - run.stats.creditOutJackpot);
  double squares = t.besideSquares;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const auto wins = static_cast<double>(run.stats.countJackpot[k]);
    sum += wins * sizes[k];
    // A spin that returned b beside a jackpot of J has the square b² + 2bJ + J². The b² is already
    // in `besideSquares`, so the other two terms are added here: 30 credits beside a jackpot of
    // 100 make 900 + 6000 + 10000 = 130².
    squares += 2 * sizes[k] * static_cast<double>(t.besideJackpot[k]) + wins * sizes[k] * sizes[k];
  }
  const double n = static_cast<double>(t.spins);
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, (squares - n * mean * mean) / (n - 1))) / stake;
}

}  // namespace

// Sample variance from the sums, so at least two spins are needed. Two spins that returned 0 and
// 10 at a stake of 5 have the squares' sum 100 and the mean 5: (100 - 2 * 25) / 1 = 50, whose root
// 7.07 is 1.41 stakes. The floor of 0 keeps a rounding error below zero from turning the root into
// NaN.
double sdInStakes(std::uint64_t spins, std::int64_t returned, double returnedSquares, double stake) {
  if (spins < 2) return 0.0;
  const double n = static_cast<double>(spins);
  const double mean = static_cast<double>(returned) / n;
  const double variance = std::max(0.0, (returnedSquares - n * mean * mean) / (n - 1));
  return std::sqrt(variance) / stake;
}

// A spread of 10 stakes over 1,000,000 spins gives 1.96 * 10 / 1000 = 0.0196, so the return is
// known to about two percentage points either way; halving that takes four times the spins.
double halfWidth95(double sdPerSpin, double spins) { return spins > 0 ? 1.96 * sdPerSpin / std::sqrt(spins) : 0.0; }

Summary summarize(const Options& options, std::uint64_t seed, const RunResult& run) {
  const engine::SlotStats& stats = run.stats;
  Summary s;
  s.spins = run.tally.spins;
  s.lines = options.lines;
  s.bet = options.bet;
  s.threads = options.threads;
  // Zero shares in the options means the default for the thread count; the summary names the
  // number that stands for it.
  s.shares = options.shares != 0 ? options.shares : defaultShares(options.threads);
  s.seed = seed;
  s.sena = options.sena;
  s.badLuck = options.badLuck;
  s.seconds = run.seconds;
  s.spinsPerSecond = share(static_cast<double>(s.spins), run.seconds);
  s.stats = stats;
  // With no math chosen the built-in one decides, both here and for the jackpot minimums further
  // down.
  s.jackpotOn =
      (options.math.math ? *options.math.math : engine::SlotMath::builtIn()).isJackpotOn(options.lines, options.bet);
  s.math = options.math;

  s.staked = stats.creditIn;
  s.paid = stats.creditOut;
  const auto staked = static_cast<double>(s.staked);
  s.rtp = share(static_cast<double>(s.paid), staked);

  // Every spin stakes the same, so one spin's return in stakes is its credits over the stake.
  const double n = static_cast<double>(s.spins);
  const double stake = static_cast<double>(options.lines) * options.bet;
  s.sdPerSpin = sdInStakes(s.spins, run.tally.returned, run.tally.returnedSquares, stake);
  s.volatilityIndex = 1.645 * s.sdPerSpin;
  const double halfWidth = halfWidth95(s.sdPerSpin, n);
  s.rtpCi95 = {s.rtp - halfWidth, s.rtp + halfWidth};
  s.hitFrequency = share(static_cast<double>(run.tally.hits), n);

  const std::array<std::int64_t, 10> paidBy = {
      stats.creditOutSlot,     stats.creditOutJackpot,  stats.creditOutSena,     stats.creditOutBadLuck,
      stats.creditOutBonus[0], stats.creditOutBonus[1], stats.creditOutBonus[2], stats.creditOutBonus[3],
      stats.creditOutBonus[4], stats.creditOutBonus[5]};
  // Runs parallel to `paidBy`, so both lists must keep the same order. The text report also counts
  // on the bonus rounds starting at index 4.
  constexpr std::array<std::string_view, 10> kKeys = {"lines",  "jackpot", "sena",   "bad_luck", "bonus1",
                                                      "bonus2", "bonus3",  "bonus4", "bonus5",   "bonus6"};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    s.bySource[i] = {kKeys[i], paidBy[i], share(static_cast<double>(paidBy[i]), staked)};
  }
  for (std::size_t k = 0; k < s.bonusCounts.size(); ++k) {
    s.bonusCounts[k] = stats.countBonus[k];
    s.bonusPer1000[k] = 1000.0 * share(static_cast<double>(stats.countBonus[k]), n);
    if (stats.countBonus[k] > 0) s.spinsPerBonus[k] = n / static_cast<double>(stats.countBonus[k]);
  }
  s.jackpotCounts = stats.countJackpot;
  // The growth is counted in hundredths of a credit.
  s.jackpotGrowth = static_cast<double>(run.jackpotGrowth) / 100.0;
  // Growth counts as a future return only where the jackpots can be won; elsewhere the same
  // credits show up as `jackpotUnwinnable`.
  const double growthPaidLater = s.jackpotOn ? s.jackpotGrowth : 0.0;
  s.jackpotUnwinnable = s.jackpotOn ? 0.0 : share(s.jackpotGrowth, staked);
  s.jackpotLongRun = share(static_cast<double>(stats.creditOutJackpot) + growthPaidLater, staked);
  s.rtpLongRun = share(static_cast<double>(s.paid) + growthPaidLater, staked);
  s.clampedSpins = run.clampedSpins;

  // The long-run return counts a won jackpot as its minimum, the rest of its size being the
  // growth that every spin adds alike; so its spread is that of the spins with each jackpot at
  // its minimum, far below the spread of the sizes this run happened to pay.
  const auto& minimum = (options.math.math ? *options.math.math : engine::SlotMath::builtIn()).tables().jackpotMinimum;
  std::array<double, 3> minimumCredits{};
  std::array<std::optional<double>, 3> longRunSize{};
  for (std::size_t k = 0; k < minimumCredits.size(); ++k) {
    minimumCredits[k] = minimum[k] / 100.0;
    // A jackpot grows 1 % of the stake a spin and is won once in spins / wins spins.
    if (stats.countJackpot[k] > 0) {
      // At a stake of 25, 1,000,000 spins and 10 wins, the jackpot gains 0.25 a spin over 100,000
      // spins, so it is won at 25,000 credits above its minimum.
      longRunSize[k] = minimumCredits[k] + stake / 100.0 * n / static_cast<double>(stats.countJackpot[k]);
    }
  }
  const double longRunHalf = halfWidth95(sdWithJackpotsAt(run, minimumCredits, stake), n);
  s.rtpLongRunCi95 = {s.rtpLongRun - longRunHalf, s.rtpLongRun + longRunHalf};
  // With no jackpot in play nothing depends on jackpot sizes, so the plain figures already are the
  // long-run ones.
  if (!s.jackpotOn) {
    s.sdPerSpinLongRun = s.sdPerSpin;
    s.largestWinLongRun = static_cast<double>(run.tally.largest.credits) / stake;
  } else if (std::all_of(longRunSize.begin(), longRunSize.end(), [](const auto& size) { return size.has_value(); })) {
    // Reached only when all three levels were won. Otherwise both long-run figures stay empty, and
    // readers have to check them before use.
    const std::array<double, 3> sizes = {*longRunSize[0], *longRunSize[1], *longRunSize[2]};
    s.sdPerSpinLongRun = sdWithJackpotsAt(run, sizes, stake);
    // The largest win is either the best spin without a jackpot or, for some level, the best
    // return beside that jackpot plus its long-run size: 120 credits beside a size of 5000 make
    // 5120.
    double largest = run.tally.largestWithoutJackpot;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      if (stats.countJackpot[k] > 0) largest = std::max(largest, run.tally.largestBesideJackpot[k] + sizes[k]);
    }
    s.largestWinLongRun = largest / stake;
  }

  const auto returned = static_cast<double>(run.tally.returned);
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const WinBucket& bucket = run.tally.buckets[b];
    BucketShare& row = s.distribution[b];
    // A bucket starts where the one before it ended. The last bucket has no entry in
    // `kBucketTops`, so its `to` stays empty.
    row.from = b == 0 ? 0 : kBucketTops[b - 1];
    if (b < kBucketTops.size()) row.to = kBucketTops[b];
    row.spins = bucket.spins;
    row.credits = bucket.credits;
    row.spinShare = share(static_cast<double>(bucket.spins), n);
    row.returnShare = share(static_cast<double>(bucket.credits), returned);
  }
  const LargestWin& largest = run.tally.largest;
  s.largestWin = {largest.credits, static_cast<double>(largest.credits) / stake, largest.share,
                  platform::SeededRandom::streamSeed(seed, largest.share), largest.spin};

  for (const CurvePoint& point : run.curve) {
    // A point without spins would divide by zero below, and a point at the same spin count as the
    // row before it would only repeat that row.
    if (point.spins == 0 || (!s.curve.empty() && s.curve.back().spins == point.spins)) continue;
    const double spins = static_cast<double>(point.spins);
    const double rtp = static_cast<double>(point.returned) / (spins * stake);
    const double half = halfWidth95(sdInStakes(point.spins, point.returned, point.returnedSquares, stake), spins);
    s.curve.push_back({point.spins, rtp, rtp - half, rtp + half});
  }
  return s;
}

}  // namespace slotsim
