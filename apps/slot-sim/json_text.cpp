/*
 * Dumps JSON on one line, replacing bad UTF-8 instead of throwing.
 */
#include "json_text.h"

#include <nlohmann/json.hpp>

namespace slotsim {

std::string jsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace slotsim
