#pragma once
// A whole run: the spins split into shares, played on worker threads, their results added up.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/slot_stats.h"
#include "share_runner.h"
#include "spin_tally.h"

namespace slotsim {

// The shares of a run decide its figures: share i plays shareOf(spins, shares, i) spins on a
// fresh engine from SeededRandom::streamSeed(seed, i). A run may play only some of them (one
// shard of a cluster run); the figures of all shares, added in order, are the run's.
struct RunPlan {
  MachineSettings machine;
  std::uint64_t spins = 0;
  std::uint64_t seed = 0;
  std::uint64_t shares = 1;
  std::uint64_t firstShare = 0;  // the shares played are [firstShare, endShare)
  std::uint64_t endShare = 1;
};

struct RunResult {
  engine::SlotStats stats;
  SpinTally tally;
  std::int64_t jackpotGrowth = 0;  // hundredths of a credit, all shares
  std::uint64_t clampedSpins = 0;
  std::vector<CurvePoint> curve;  // the shares' curve points added up, point by point
  std::vector<ShareResult> shares;
  double seconds = 0.0;
  std::string failure;  // the first share's failure, if any
};

// The spins of the plan's shares.
std::uint64_t plannedSpins(const RunPlan& plan);

// Spins done so far in all; called on the calling thread about ten times a second.
using ProgressReport = std::function<void(std::uint64_t spinsDone)>;

// Plays the plan's shares on `threads` threads, each share taken by whichever thread is free.
RunResult runSimulation(const RunPlan& plan, int threads, const ProgressReport& onProgress = {});

// A whole run on one machine with four shares per thread.
RunResult runSimulation(const MachineSettings& machine, std::uint64_t spins, int threads, std::uint64_t seed,
                        const ProgressReport& onProgress = {});

// Adds up share results, which must be in share order.
RunResult combineShares(std::vector<ShareResult> shares);

// The share count of a run on one machine that does not name one.
constexpr std::uint64_t defaultShares(int threads) { return 4 * static_cast<std::uint64_t>(threads); }

}  // namespace slotsim
