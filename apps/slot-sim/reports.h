#pragma once
// The two forms of a run's report: text for people, one JSON object for tools.

#include <string>

#include "summary.h"

namespace slotsim {

class JsonWriter;

std::string textReport(const Summary& summary);
std::string jsonReport(const Summary& summary);

// The fields of the JSON report, into an object the caller has opened.
void writeReportFields(JsonWriter& json, const Summary& summary);

}  // namespace slotsim
