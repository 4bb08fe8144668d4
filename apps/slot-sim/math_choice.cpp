/*
 * Names a run's math file and its digest in text and JSON reports, or adds nothing when `file` is
 * empty.
 */
#include "math_choice.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace slotsim {

std::string mathLine(const MathChoice& math) {
  if (math.file.empty()) return {};
  return fmt::format("math              {} (sha256 {})\n", math.file, math.sha256);
}

void writeMath(Json& report, const MathChoice& math) {
  if (math.file.empty()) return;
  report["math"] = {{"file", math.file}, {"sha256", math.sha256}};
}

}  // namespace slotsim
