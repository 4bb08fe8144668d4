#pragma once
// Which maths a run plays, and how its reports name them.

#include <string>

#include "json_text.h"

namespace engine {
class SlotMath;
}

namespace slotsim {

struct MathChoice {
  std::string file;                        // --math FILE; empty: the built-in maths
  std::string sha256;                      // of the file's bytes
  const engine::SlotMath* math = nullptr;  // loaded from `file`, owned by the caller; none: built-in
};

// "math              FILE (sha256 ...)\n" for a math file, nothing for the built-in maths.
std::string mathLine(const MathChoice& math);
// A "math" object naming the file and its digest, set in `report` for a math file only.
void writeMath(Json& report, const MathChoice& math);

}  // namespace slotsim
