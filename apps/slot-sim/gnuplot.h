#pragma once
// Runs gnuplot as a child process: the script goes to its stdin, the picture comes back on
// its stdout. No shell is involved and no file name reaches the script, so nothing a designer
// types can change what gnuplot does.

#include <string>

namespace slotsim {

struct GnuplotResult {
  bool ok = false;
  std::string output;  // the picture when ok
  std::string error;   // one line when not
};

GnuplotResult runGnuplot(const std::string& script);

}  // namespace slotsim
