#pragma once
// What single spins returned: the spread of one spin's return, its distribution in stakes and
// the largest win.

#include <algorithm>
#include <array>
#include <cstdint>

namespace slotsim {

// Upper ends of the win buckets in stakes: bucket 0 holds spins that returned nothing,
// bucket b (1..8) returns above kBucketTops[b - 1] stakes up to kBucketTops[b], and the last
// bucket everything above 500 stakes.
inline constexpr std::array<std::uint32_t, 9> kBucketTops = {0, 1, 2, 5, 10, 20, 50, 100, 500};
inline constexpr std::size_t kBuckets = kBucketTops.size() + 1;

constexpr std::size_t bucketOf(std::uint32_t credits, std::uint32_t stake) {
  std::size_t b = 0;
  while (b < kBucketTops.size() && std::uint64_t{credits} > std::uint64_t{kBucketTops[b]} * stake) ++b;
  return b;
}

struct WinBucket {
  std::uint64_t spins = 0;
  std::int64_t credits = 0;
};

// The first spin that returned the most; `spin` counts from 1 within share `share`, 0 when none.
struct LargestWin {
  std::uint32_t credits = 0;
  std::uint64_t share = 0;
  std::uint64_t spin = 0;
};

// The jackpot a spin won, if any: its level 1..3 and the credits it paid.
struct JackpotWin {
  std::uint8_t level = 0;
  std::uint32_t credits = 0;
};

struct SpinTally {
  std::uint64_t spins = 0;
  std::uint64_t hits = 0;        // spins that returned anything
  std::int64_t returned = 0;     // credits
  double returnedSquares = 0.0;  // credits squared; a double, as the sum outgrows 64 bits
  std::array<WinBucket, kBuckets> buckets{};
  LargestWin largest;
  // What spins returned besides the jackpots they won, so that figures can put each jackpot at
  // a size of their choosing instead of the one this run happened to reach.
  double besideSquares = 0.0;                   // credits squared, all spins
  std::array<std::int64_t, 3> besideJackpot{};  // credits, spins that won jackpot level - 1
  std::uint32_t largestWithoutJackpot = 0;
  std::array<std::uint32_t, 3> largestBesideJackpot{};

  void add(std::uint32_t credits, std::uint32_t stake, std::uint64_t share, JackpotWin jackpot = {}) {
    ++spins;
    returned += credits;
    if (credits == 0) {
      ++buckets[0].spins;
      return;
    }
    ++hits;
    returnedSquares += static_cast<double>(credits) * static_cast<double>(credits);
    WinBucket& bucket = buckets[bucketOf(credits, stake)];
    ++bucket.spins;
    bucket.credits += credits;
    if (credits > largest.credits) largest = {credits, share, spins};
    const std::uint32_t beside = credits - jackpot.credits;
    besideSquares += static_cast<double>(beside) * static_cast<double>(beside);
    if (jackpot.level == 0) {
      largestWithoutJackpot = std::max(largestWithoutJackpot, credits);
      return;
    }
    besideJackpot[jackpot.level - 1] += beside;
    largestBesideJackpot[jackpot.level - 1] = std::max(largestBesideJackpot[jackpot.level - 1], beside);
  }

  // Tallies must be added in share order, so that sums of doubles and ties of the largest win
  // come out the same however the shares were split over threads or machines.
  SpinTally& operator+=(const SpinTally& other) {
    spins += other.spins;
    hits += other.hits;
    returned += other.returned;
    returnedSquares += other.returnedSquares;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      buckets[b].spins += other.buckets[b].spins;
      buckets[b].credits += other.buckets[b].credits;
    }
    if (other.largest.credits > largest.credits) largest = other.largest;
    besideSquares += other.besideSquares;
    largestWithoutJackpot = std::max(largestWithoutJackpot, other.largestWithoutJackpot);
    for (std::size_t k = 0; k < besideJackpot.size(); ++k) {
      besideJackpot[k] += other.besideJackpot[k];
      largestBesideJackpot[k] = std::max(largestBesideJackpot[k], other.largestBesideJackpot[k]);
    }
    return *this;
  }
};

}  // namespace slotsim
