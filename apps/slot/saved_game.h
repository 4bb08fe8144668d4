#pragma once
// Where the saved game is opened: the one place that picks the settings store.

#include <memory>
#include <string>

#include "platform/services/log.h"
#include "platform/services/settings_store.h"

namespace slot_app {

// `folder` is the per-user data folder (or --data-dir), ending in '/'.
std::unique_ptr<platform::SettingsStore> openSavedGame(const std::string& folder, platform::Log& log);

}  // namespace slot_app
