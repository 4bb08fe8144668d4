#include "summary.h"

#include <algorithm>
#include <cmath>

namespace slotsim {
namespace {

double share(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

}  // namespace

Summary summarize(const Options& options, std::uint64_t seed, const RunResult& run) {
  const engine::SlotStats& stats = run.stats;
  Summary s;
  s.spins = run.tally.spins;
  s.lines = options.lines;
  s.bet = options.bet;
  s.threads = options.threads;
  s.seed = seed;
  s.sena = options.sena;
  s.badLuck = options.badLuck;
  s.seconds = run.seconds;
  s.spinsPerSecond = share(static_cast<double>(s.spins), run.seconds);
  s.stats = stats;

  s.staked = stats.creditIn;
  s.paid = stats.creditOut;
  const auto staked = static_cast<double>(s.staked);
  s.rtp = share(static_cast<double>(s.paid), staked);

  // Every spin stakes the same, so one spin's return in stakes is its credits over the stake.
  const double n = static_cast<double>(s.spins);
  const double stake = static_cast<double>(options.lines) * options.bet;
  if (s.spins > 1) {
    const double mean = static_cast<double>(run.tally.returned) / n;
    const double variance = std::max(0.0, (run.tally.returnedSquares - n * mean * mean) / (n - 1));
    s.sdPerSpin = std::sqrt(variance) / stake;
  }
  const double halfWidth = s.spins > 0 ? 1.96 * s.sdPerSpin / std::sqrt(n) : 0.0;
  s.rtpCi95 = {s.rtp - halfWidth, s.rtp + halfWidth};
  s.hitFrequency = share(static_cast<double>(run.tally.hits), n);

  const std::array<std::int64_t, 10> paidBy = {
      stats.creditOutSlot,     stats.creditOutJackpot,  stats.creditOutSena,     stats.creditOutBadLuck,
      stats.creditOutBonus[0], stats.creditOutBonus[1], stats.creditOutBonus[2], stats.creditOutBonus[3],
      stats.creditOutBonus[4], stats.creditOutBonus[5]};
  constexpr std::array<std::string_view, 10> kKeys = {"lines",  "jackpot", "sena",   "bad_luck", "bonus1",
                                                      "bonus2", "bonus3",  "bonus4", "bonus5",   "bonus6"};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    s.bySource[i] = {kKeys[i], paidBy[i], share(static_cast<double>(paidBy[i]), staked)};
  }
  for (std::size_t k = 0; k < s.bonusCounts.size(); ++k) {
    s.bonusCounts[k] = stats.countBonus[k];
    s.bonusPer1000[k] = 1000.0 * share(static_cast<double>(stats.countBonus[k]), n);
  }
  s.jackpotCounts = stats.countJackpot;
  s.jackpotGrowth = static_cast<double>(run.jackpotGrowth) / 100.0;
  s.jackpotLongRun = share(static_cast<double>(stats.creditOutJackpot) + s.jackpotGrowth, staked);
  s.rtpLongRun = share(static_cast<double>(s.paid) + s.jackpotGrowth, staked);
  return s;
}

}  // namespace slotsim
