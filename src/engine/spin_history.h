#pragma once
// The saved game's history of spins: the rows the store keeps, read back as records.

#include <string_view>
#include <vector>

#include "engine/spin_record.h"
#include "platform/services/log.h"
#include "platform/services/settings_store.h"

namespace engine {

// The key of the last spin's number, saved with every spin.
inline constexpr std::string_view kSpinNumberKey = "x.spin.number";

// Newest first. A row that does not parse, or whose text names another number, is left out,
// and one log line counts them.
std::vector<SpinRecord> readSpinHistory(const platform::SettingsStore& store, platform::Log& log);

}  // namespace engine
