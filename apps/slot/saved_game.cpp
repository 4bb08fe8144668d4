#include "saved_game.h"

#include "platform/sqlite/sqlite_settings_store.h"

namespace slot_app {

std::unique_ptr<platform::SettingsStore> openSavedGame(const std::string& folder, platform::Log& log) {
  // A damaged or unwritable file is dealt with inside the store: kept aside, logged, never lost.
  return std::make_unique<platform::SqliteSettingsStore>(folder + "slot.db", log);
}

}  // namespace slot_app
