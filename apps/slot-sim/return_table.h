#pragma once
// --sweep --return-table: the sweep as the C++ source of the game's return table
// (src/shell/machine_return_table.cpp), so the prize list's figures always come from a run.

#include <string>
#include <vector>

#include "options.h"
#include "sweep.h"

namespace slotsim {

// The digest the table records of the built-in maths: the sha256 of their math file.
std::string builtInMathSha256();

std::string returnTableSource(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows);

}  // namespace slotsim
