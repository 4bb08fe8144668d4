#include "simulation.h"

#include <chrono>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/seeded_random.h"

namespace slotsim {
namespace {

constexpr int kSharesPerThread = 4;

}  // namespace

RunResult runSimulation(const MachineSettings& machine, std::uint64_t spins, int threads, std::uint64_t seed,
                        const ProgressReport& onProgress) {
  // More shares than threads, taken in turn by whichever thread is free, so a thread on a busy
  // core does not hold the whole run up. Each share has its own engine and random stream, so
  // the figures depend on the thread count alone, never on which thread played which share.
  const int shareCount = threads * kSharesPerThread;
  std::vector<Progress> progress(static_cast<std::size_t>(shareCount));
  std::vector<ShareResult> shares(static_cast<std::size_t>(shareCount));
  std::atomic<int> nextShare{0};
  std::atomic<int> finished{0};

  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (int i = nextShare.fetch_add(1, std::memory_order_relaxed); i < shareCount;
             i = nextShare.fetch_add(1, std::memory_order_relaxed)) {
          const auto at = static_cast<std::size_t>(i);
          shares[at] = playShare(machine, platform::SeededRandom::streamSeed(seed, static_cast<std::uint64_t>(i)),
                                 shareOf(spins, shareCount, i), progress[at]);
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
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  RunResult result;
  result.seconds = elapsed.count();
  for (std::size_t i = 0; i < shares.size(); ++i) {
    result.stats += shares[i].stats;
    result.tally += shares[i].tally;
    result.jackpotGrowth += shares[i].jackpotGrowth;
    if (result.failure.empty() && !shares[i].failure.empty()) {
      result.failure = fmt::format("share {}: {}", i, shares[i].failure);
    }
  }
  return result;
}

}  // namespace slotsim
