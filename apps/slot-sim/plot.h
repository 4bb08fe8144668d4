#pragma once
// The charts a designer would rather look at than read, drawn by gnuplot into a PNG or SVG.

#include <string>

#include "sessions.h"
#include "summary.h"

namespace slotsim {

// The running estimate of the return with its 95 % band, and the win distribution.
std::string runPlotScript(const Summary& summary, bool svg);
// The distribution of session lengths.
std::string sessionPlotScript(const SessionSummary& summary, bool svg);

// Draws `script` and writes the picture to `file`; "" when done, else one line saying why.
// The file is written only once the whole picture is drawn.
std::string drawPlot(const std::string& file, const std::string& script);

bool isSvg(const std::string& file);

}  // namespace slotsim
