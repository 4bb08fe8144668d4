#pragma once
// What single spins returned, for the spread of one spin's return.

#include <cstdint>

namespace slotsim {

struct SpinTally {
  std::uint64_t spins = 0;
  std::uint64_t hits = 0;        // spins that returned anything
  std::int64_t returned = 0;     // credits
  double returnedSquares = 0.0;  // credits squared; a double, as the sum outgrows 64 bits

  void add(std::uint32_t credits) {
    ++spins;
    hits += credits != 0;
    returned += credits;
    returnedSquares += static_cast<double>(credits) * static_cast<double>(credits);
  }

  SpinTally& operator+=(const SpinTally& other) {
    spins += other.spins;
    hits += other.hits;
    returned += other.returned;
    returnedSquares += other.returnedSquares;
    return *this;
  }
};

}  // namespace slotsim
