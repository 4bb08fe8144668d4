/*
 * Plays a plan's shares on worker threads and adds their results up. Workers draw share numbers
 * from one atomic counter and each result lands in the slot of its share, so combineShares sees
 * share order whatever the timing. The calling thread can report progress while it waits, and
 * joins the workers before it touches the results.
 */
#include "simulation.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "platform/services/seeded_random.h"

namespace slotsim {

// For example, 10 spins in 4 shares are 3, 3, 2 and 2, so a plan for shares [1, 3) has 5.
std::uint64_t plannedSpins(const RunPlan& plan) {
  std::uint64_t spins = 0;
  for (std::uint64_t i = plan.firstShare; i < plan.endShare; ++i) spins += shareOf(plan.spins, plan.shares, i);
  return spins;
}

RunResult runSimulation(const RunPlan& plan, int threads, const ProgressReport& onProgress) {
  // More shares than threads, taken in turn by whichever thread is free, so a thread on a busy
  // core does not hold the whole run up. Each share has its own engine and random stream, so
  // the figures depend on the shares alone, never on which thread played which share.
  const std::size_t count = plan.endShare - plan.firstShare;
  // Sized once and never grown: workers write to their elements while others use theirs, and the
  // atomic inside Progress cannot be moved.
  std::vector<Progress> progress(count);
  std::vector<ShareResult> shares(count);
  std::atomic<std::size_t> nextShare{0};
  std::atomic<int> finished{0};

  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (std::size_t i = nextShare.fetch_add(1, std::memory_order_relaxed); i < count;
             i = nextShare.fetch_add(1, std::memory_order_relaxed)) {
          const std::uint64_t index = plan.firstShare + i;
          // Seed and spin count come from the run-wide index, not i, so a shard plays share 7 just
          // as a whole run would.
          shares[i] = playShare(plan.machine, index, platform::SeededRandom::streamSeed(plan.seed, index),
                                shareOf(plan.spins, plan.shares, index), progress[i]);
        }
        finished.fetch_add(1, std::memory_order_release);
      });
    }
    if (onProgress) {
      while (finished.load(std::memory_order_acquire) < threads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::uint64_t done = 0;
        for (const Progress& p : progress) done += p.spins.load(std::memory_order_relaxed);
        onProgress(done);
      }
    }
    // The join, not the relaxed counter, makes the workers' writes to shares visible here.
    for (std::thread& worker : workers) worker.join();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  RunResult result = combineShares(std::move(shares));
  result.seconds = elapsed.count();
  return result;
}

RunResult runSimulation(const MachineSettings& machine, std::uint64_t spins, int threads, std::uint64_t seed,
                        const ProgressReport& onProgress) {
  const std::uint64_t shares = defaultShares(threads);
  // The thread count sets the share count, so one seed is split differently on 4 threads (16
  // shares) than on 8 (32).
  return runSimulation({machine, spins, seed, shares, 0, shares}, threads, onProgress);
}

RunResult combineShares(std::vector<ShareResult> shares) {
  RunResult result;
  for (const ShareResult& share : shares) {
    result.stats += share.stats;
    result.tally += share.tally;
    result.jackpotGrowth += share.jackpotGrowth;
    result.clampedSpins += share.clampedSpins;
    if (result.curve.size() < share.curve.size()) result.curve.resize(share.curve.size());
    // Points are added by position, each share at its own c-th mark, so two shares of 1000 spins
    // end in a point of 2000. A share with a refused spin has fewer points and adds only those.
    for (std::size_t c = 0; c < share.curve.size(); ++c) {
      result.curve[c].spins += share.curve[c].spins;
      result.curve[c].returned += share.curve[c].returned;
      result.curve[c].returnedSquares += share.curve[c].returnedSquares;
    }
    if (result.failure.empty() && !share.failure.empty()) {
      result.failure = fmt::format("share {}: {}", share.index, share.failure);
    }
  }
  result.shares = std::move(shares);
  return result;
}

}  // namespace slotsim
