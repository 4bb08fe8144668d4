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

// The format mathJson writes. A file without a version is an older one, still read.
inline constexpr int kMathFormatVersion = 2;

// The tables as a math file's text.
std::string mathJson(const MathTables& tables);

// Reads a math file's text; throws MathFileError at the first fault. A file in an older format
// is read all the same, and `warning`, where given, says how.
MathTables parseMathJson(std::string_view text, std::string* warning = nullptr);

// A math file read from disk, with what a report names it by.
struct LoadedMath {
  std::string file;
  std::string sha256;  // of the file's bytes, lower-case hex
  std::shared_ptr<const SlotMath> math;
  std::string warning;  // one line, naming the file, when it is in an older format; else empty
};

// Throws MathFileError, whose text then starts with the file's name.
LoadedMath loadMathFile(const std::string& file);

std::string sha256Hex(std::string_view bytes);

}  // namespace engine
