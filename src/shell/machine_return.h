#pragma once
// What the machine returns at each line count and bet, as the simulator measured it.
// The figures live in machine_return_table.cpp, which `make return-table` writes from a
// `slot-sim --sweep`; they are never typed by hand.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace shell {

struct MachineReturn {
  int lines = 0;
  int bet = 0;
  std::uint64_t spins = 0;                // the row's run: more where a configuration is noisy
  double rtpLongRun = 0.0;                // share of the stakes paid back, the jackpots' growth where they are won
  double rtpHalfWidth = 0.0;              // of its 95 % interval
  double jackpotUnwinnable = 0.0;         // share of the stakes fed to jackpots this setting cannot win
  double hitFrequency = 0.0;              // share of spins that paid anything
  std::array<double, 6> spinsPerBonus{};  // one round in so many spins, by round 1..6; 0: none came
};

// How the table was measured: `spins` spins per configuration from `seed` in `shares` shares,
// and more where a row's 95 % interval was wider than `maxHalfWidth` either side, on the maths
// whose math file has this digest.
struct MachineReturnRun {
  std::uint64_t spins = 0;
  std::uint64_t seed = 0;
  std::uint64_t shares = 0;
  double maxHalfWidth = 0.0;
  std::string_view mathSha256;
};

const MachineReturnRun& machineReturnRun();
// Lines 1..25, and within each the bets 1..10.
std::span<const MachineReturn> machineReturns();
// Null outside the table.
const MachineReturn* machineReturn(int lines, int bet);

}  // namespace shell
