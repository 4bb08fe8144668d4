#pragma once
// One worker's part of a run: its own engine on its own in-memory store and random stream,
// playing turns the way the in-game simulator does.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/slot_stats.h"
#include "simulated_machine.h"
#include "spin_tally.h"

namespace slotsim {

// Spins done so far by one worker, read by the main thread for the progress bar.
// A cache line of its own, so workers never slow each other down.
struct alignas(64) Progress {
  std::atomic<std::uint64_t> spins{0};
};

// What the spins of a share had returned when `spins` of them were played.
struct CurvePoint {
  std::uint64_t spins = 0;
  std::int64_t returned = 0;
  double returnedSquares = 0.0;
};

// Points of the running estimate per share: at its last spin, and each a factor of about
// √2 fewer spins before, so the curve is even on a logarithmic axis.
inline constexpr std::size_t kCurvePoints = 40;

// The spin counts at which a share of `spins` spins takes its curve points, fewest first.
std::vector<std::uint64_t> curveMarks(std::uint64_t spins);

struct ShareResult {
  std::uint64_t index = 0;  // of the share in its run
  engine::SlotStats stats;
  SpinTally tally;
  // What the three jackpots grew over the run beyond what they paid, in hundredths of a
  // credit: stakes the machine still owes the players who win them later.
  std::int64_t jackpotGrowth = 0;
  // Spins after which the credit or a jackpot stood at the top of its 32 bits, where the engine
  // clamps it: prizes were lost and the figures are short.
  std::uint64_t clampedSpins = 0;
  std::vector<CurvePoint> curve;  // one per curve mark
  std::string failure;            // empty unless a spin was refused
};

// Plays `spins` spins, each followed by the bonus round it started, from a fresh engine.
// `index` only labels the result; `seed` alone decides what is played.
ShareResult playShare(const MachineSettings& machine, std::uint64_t index, std::uint64_t seed, std::uint64_t spins,
                      Progress& progress);

// The spins of worker `index` out of `workers`: an even split, the first ones taking the remainder.
std::uint64_t shareOf(std::uint64_t spins, std::uint64_t workers, std::uint64_t index);

}  // namespace slotsim
