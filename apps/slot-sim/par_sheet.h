#pragma once
// `slot-sim par`: the machine's par sheet. Every paytable row, column prize, bonus round,
// jackpot, sena and bad-luck award with how often it pays and what it adds to the return,
// the icons' chances on each reel once the acceptance test has kept a grid, and how a short
// session can go.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_model.h"
#include "math_choice.h"
#include "simulated_machine.h"

namespace slotsim {

struct ParOptions {
  MachineSettings machine;
  std::uint64_t spins = 10'000'000;
  std::uint64_t seed = 1;
  std::uint64_t shares = 64;  // the run is that of `slot-sim --spins S --seed S --shares 64`
  int threads = 1;
  std::uint64_t sessions = 10'000;
  std::uint32_t sessionCredit = 0;  // 0: a hundred stakes
  MathChoice math;                  // what the report names the maths by
  bool json = false;
  std::string plot;
};

// One source of prizes.
struct ParItem {
  std::string kind;  // "line", "column", "bonus", "jackpot", "sena", "bad_luck"
  int index = 0;     // paytable row, icon, round 1..6, level 1..3, 0, tier 0..2
  std::string name;
  std::uint64_t hits = 0;        // spins in which it paid
  std::optional<double> oneIn;   // spins per hit; none when it never paid
  double contribution = 0.0;     // to the return: credits paid over credits staked
  std::array<double, 2> ci95{};  // of the contribution
  double share = 0.0;            // of the whole return
};

struct ParSheet {
  ParOptions options;
  std::uint64_t spins = 0;
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  double rtp = 0.0;
  std::array<double, 2> rtpCi95{};
  bool jackpotOn = false;
  std::vector<ParItem> items;  // rows, columns, rounds, jackpots, sena, bad luck, in that order
  double baseShare = 0.0;      // line and column prizes, of the return
  double featureShare = 0.0;   // everything else
  double sdPerSpin = 0.0;      // in stakes
  double volatilityIndex = 0.0;
  // Chance of each icon on each reel, every cell of the kept grids counted.
  std::array<std::array<double, engine::kIcons>, engine::kReels> iconChance{};
  std::uint32_t sessionCredit = 0;
  std::array<double, 3> sessionReach{};  // sessions whose credit reached 2, 5 and 10 times its start
  std::string failure;                   // empty unless a spin was refused
};

inline constexpr std::uint64_t kParSessionSpins = 500;
inline constexpr std::array<int, 3> kParReachFactors = {2, 5, 10};

ParSheet runParSheet(const ParOptions& options);

std::string parText(const ParSheet& sheet);
std::string parJson(const ParSheet& sheet);
std::string parPlotScript(const ParSheet& sheet, bool svg);

}  // namespace slotsim
