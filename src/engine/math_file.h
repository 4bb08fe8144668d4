#pragma once
// The math file: the machine's maths as one JSON document, written from and read into
// MathTables. Reading checks everything the engine relies on, so a file that loads plays.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math_model.h"

namespace engine {

// One line: the JSON path of the fault and the problem, e.g. "paytable[3].prize: missing".
class MathFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tables as a math file's text.
std::string mathJson(const MathTables& tables);

// Reads a math file's text; throws MathFileError at the first fault.
MathTables parseMathJson(std::string_view text);

// A math file read from disk, with what a report names it by.
struct LoadedMath {
  std::string file;
  std::string sha256;  // of the file's bytes, lower-case hex
  std::shared_ptr<const SlotMath> math;
};

// Throws MathFileError, whose text then starts with the file's name.
LoadedMath loadMathFile(const std::string& file);

std::string sha256Hex(std::string_view bytes);

}  // namespace engine
