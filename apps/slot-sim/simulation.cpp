#include "simulation.h"

#include <chrono>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/seeded_random.h"

namespace slotsim {

RunResult runSimulation(const MachineSettings& machine, std::uint64_t spins, int threads, std::uint64_t seed,
                        const ProgressReport& onProgress) {
  std::vector<Progress> progress(static_cast<std::size_t>(threads));
  std::vector<ShareResult> shares(static_cast<std::size_t>(threads));
  std::atomic<int> finished{0};

  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> workers;
    workers.reserve(shares.size());
    for (int i = 0; i < threads; ++i) {
      workers.emplace_back([&, i] {
        const auto at = static_cast<std::size_t>(i);
        shares[at] = playShare(machine, platform::SeededRandom::streamSeed(seed, static_cast<std::uint64_t>(i)),
                               shareOf(spins, threads, i), progress[at]);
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
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  RunResult result;
  result.seconds = elapsed.count();
  for (std::size_t i = 0; i < shares.size(); ++i) {
    result.stats += shares[i].stats;
    result.tally += shares[i].tally;
    result.jackpotGrowth += shares[i].jackpotGrowth;
    if (result.failure.empty() && !shares[i].failure.empty()) {
      result.failure = fmt::format("thread {}: {}", i, shares[i].failure);
    }
  }
  return result;
}

}  // namespace slotsim
