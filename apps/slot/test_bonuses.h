#pragma once
// For the window test only: `slot --test-bonuses 4,5,6` forces the state each spin
// ends in, one after another, so a test reaches every bonus round by real presses.
// main() puts such a run on a game in memory; players never see the flag.

#include <string_view>

#include "platform/runtime.h"

namespace slot_app {

// Adds the forcing to the run; false when `states` is not a list of states 0..6.
bool forceBonuses(platform::Runtime& runtime, std::string_view states);

}  // namespace slot_app
