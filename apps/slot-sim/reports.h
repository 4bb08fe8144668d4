#pragma once
// The two forms of a run's report: text for people, one JSON object for tools.

#include <string>

#include "summary.h"

namespace slotsim {

std::string textReport(const Summary& summary);
std::string jsonReport(const Summary& summary);

}  // namespace slotsim
