#pragma once
// --sweep: every line count and bet played with the same spins and seed, one table row each.

#include <string>
#include <vector>

#include "options.h"
#include "simulation.h"
#include "summary.h"

namespace slotsim {

struct SweepRow {
  int lines = 0;
  int bet = 0;
  std::uint64_t spins = 0;
  double rtp = 0.0;
  std::array<double, 2> rtpCi95{};
  double rtpLongRun = 0.0;
  std::array<double, 2> rtpLongRunCi95{};
  double jackpotUnwinnable = 0.0;  // share of the stakes fed to jackpots this setting cannot win
  double hitFrequency = 0.0;
  bool jackpotOn = false;
  std::array<std::optional<double>, 6> spinsPerBonus{};  // by round 1..6; none when it never came
};

struct SweepResult {
  std::vector<SweepRow> rows;  // lines 1..25, and within each the bets 1..10
  std::string failure;
};

inline constexpr int kSweepConfigurations = 25 * 10;

// The spins that bring a run's half width `halfWidth` at `spins` spins within `target`, with
// a tenth to spare, rounded up to a whole million so that a row's run is easy to name.
std::uint64_t spinsForHalfWidth(std::uint64_t spins, double halfWidth, double target);

// One configuration of the sweep: a run of `options.spins` spins, or, where that is wider than
// `options.maxHalfWidth`, of the spins that bring it within; `failure` says why the run
// stopped, empty when it did not.
SweepRow sweepRow(const Options& options, std::uint64_t seed, int lines, int bet, std::string& failure,
                  const ProgressReport& onProgress = {});

// Each configuration is a run of `options.spins` spins in `options.shares` shares from `seed`,
// exactly as a plain run with those lines and bet would play it.
SweepResult runSweep(const Options& options, std::uint64_t seed, const ProgressReport& onProgress = {});

std::string sweepText(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows);
std::string sweepJson(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows);
std::string sweepCsv(const std::vector<SweepRow>& rows);

}  // namespace slotsim
