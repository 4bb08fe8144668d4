/*
 * Names a run's math file and its digest in text and JSON reports, and adds nothing at all when
 * the file name is empty.
 */
#include "math_choice.h"

#include <fmt/format.h>

#include "json_writer.h"

namespace slotsim {

std::string mathLine(const MathChoice& math) {
  if (math.file.empty()) return {};
  return fmt::format("math              {} (sha256 {})\n", math.file, math.sha256);
}

void writeMath(JsonWriter& json, const MathChoice& math) {
  if (math.file.empty()) return;
  json.key("math").beginObject().field("file", math.file).field("sha256", math.sha256).endObject();
}

}  // namespace slotsim
