#include "saved_game.h"

#include <fmt/format.h>

#include "platform/memory_settings_store.h"

namespace slot_app {

std::unique_ptr<platform::SettingsStore> openSavedGame(const std::string& folder, platform::Log& log) {
  // The SQLite store is on its way; until it lands here, a game lasts as long as the window.
  log.line(fmt::format("saved game: kept in memory for now, not yet written to {}", folder));
  return std::make_unique<platform::MemorySettingsStore>();
}

}  // namespace slot_app
