#pragma once
// The two forms of a run's report: text for people, one JSON object for tools.

#include <string>

#include "json_text.h"
#include "summary.h"

namespace slotsim {

std::string textReport(const Summary& summary);
std::string jsonReport(const Summary& summary);

// The fields of the JSON report, set in `report` in their order.
void writeReportFields(Json& report, const Summary& summary);

}  // namespace slotsim
