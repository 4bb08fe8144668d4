#pragma once
// A whole run: the spins split over worker threads, their results added up.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/slot_stats.h"
#include "share_runner.h"
#include "spin_tally.h"

namespace slotsim {

struct RunResult {
  engine::SlotStats stats;
  SpinTally tally;
  std::int64_t jackpotGrowth = 0;  // hundredths of a credit, all workers
  double seconds = 0.0;
  std::string failure;  // the first worker's failure, if any
};

// Spins done so far in all; called on the calling thread about ten times a second.
using ProgressReport = std::function<void(std::uint64_t spinsDone)>;

// The spins are split into four shares per thread; share i is played on a fresh engine from
// SeededRandom::streamSeed(seed, i) by whichever thread takes it. The same seed and thread
// count give the same figures.
RunResult runSimulation(const MachineSettings& machine, std::uint64_t spins, int threads, std::uint64_t seed,
                        const ProgressReport& onProgress = {});

}  // namespace slotsim
