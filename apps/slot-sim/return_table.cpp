#include "return_table.h"

#include <fmt/format.h>

#include "engine/math_file.h"
#include "engine/math_model.h"

namespace slotsim {

std::string builtInMathSha256() { return engine::sha256Hex(engine::mathJson(engine::SlotMath::builtIn().tables())); }

std::string returnTableSource(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows) {
  std::string out = fmt::format(
      "// Written by `make return-table` (slot-sim --sweep --return-table --spins {} --seed {} --shares {}{}).\n"
      "// Do not edit: run the target again after changing the maths.\n"
      "// clang-format off\n"
      "#include \"shell/machine_return.h\"\n\n"
      "namespace shell {{\nnamespace {{\n\n"
      "constexpr MachineReturnRun kRun{{{}, {}, {}, {}, \"{}\"}};\n\n"
      "// lines, bet, spins, long-run return, half its 95 % interval, share of the stakes fed to jackpots not in "
      "play,\n"
      "// hit frequency, spins per bonus round 1..6\n"
      "constexpr MachineReturn kRows[] = {{\n",
      options.spins, seed, options.shares,
      options.maxHalfWidth ? fmt::format(" --max-half-width {}", *options.maxHalfWidth) : std::string(), options.spins,
      seed, options.shares, options.maxHalfWidth.value_or(0.0), builtInMathSha256());
  for (const SweepRow& r : rows) {
    std::string perBonus;
    for (const auto& spins : r.spinsPerBonus)
      perBonus += fmt::format("{}{}", perBonus.empty() ? "" : ", ", spins.value_or(0.0));
    out += fmt::format("    {{{}, {}, {}, {}, {}, {}, {}, {{{}}}}},\n", r.lines, r.bet, r.spins, r.rtpLongRun,
                       (r.rtpLongRunCi95[1] - r.rtpLongRunCi95[0]) / 2, r.jackpotUnwinnable, r.hitFrequency, perBonus);
  }
  out +=
      "};\n\n}  // namespace\n\n"
      "const MachineReturnRun& machineReturnRun() { return kRun; }\n"
      "std::span<const MachineReturn> machineReturns() { return kRows; }\n\n"
      "}  // namespace shell\n";
  return out;
}

}  // namespace slotsim
