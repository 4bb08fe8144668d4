#pragma once
// The one JSON type of the simulator's reports: keys stay in the order they are set.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace slotsim {

using Json = nlohmann::ordered_json;

// Compact text and a newline. Bytes that are not UTF-8 (a file's name) become U+FFFD, so a
// report is always valid JSON.
std::string jsonText(const Json& json);

}  // namespace slotsim
