#pragma once
// The figures a designer reads off a run.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/slot_stats.h"
#include "options.h"
#include "simulation.h"

namespace slotsim {

struct SourceReturn {
  std::string_view key;  // as in the JSON report
  std::int64_t paid = 0;
  double rtp = 0.0;  // paid / staked
};

struct Summary {
  // What was run.
  std::uint64_t spins = 0;
  int lines = 0;
  int bet = 0;
  int threads = 0;
  std::uint64_t seed = 0;
  bool sena = false;
  bool badLuck = false;
  double seconds = 0.0;
  double spinsPerSecond = 0.0;

  // What it returned. Returns are shares of the stakes; the spread is in stakes of one spin.
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  double rtp = 0.0;
  std::array<double, 2> rtpCi95{};
  double sdPerSpin = 0.0;
  double hitFrequency = 0.0;
  std::array<SourceReturn, 10> bySource{};  // lines, jackpot, sena, bad_luck, bonus1..bonus6
  // A run is too short for the big jackpots to be won at their long-run size: counting what
  // the jackpots grew and have not paid yet gives the return of the machine in the long run.
  double jackpotGrowth = 0.0;  // credits
  double jackpotLongRun = 0.0;
  double rtpLongRun = 0.0;
  std::array<std::int64_t, 6> bonusCounts{};
  std::array<double, 6> bonusPer1000{};
  std::array<std::int64_t, 3> jackpotCounts{};
  engine::SlotStats stats;
};

Summary summarize(const Options& options, std::uint64_t seed, const RunResult& run);

}  // namespace slotsim
