/*
 * Turns the stored rows into records in the order the store gives them, checking the number inside
 * each text against the row's own so that one spin's text cannot pass for another's.
 */
#include "engine/spin_history.h"

#include <fmt/format.h>

namespace engine {

std::vector<SpinRecord> readSpinHistory(const platform::SettingsStore& store, platform::Log& log) {
  std::vector<SpinRecord> records;
  int skipped = 0;
  for (const platform::HistoryRow& row : store.history()) {
    std::optional<SpinRecord> record = parseSpinRecord(row.text);
    if (record && record->number == row.number) {
      records.push_back(std::move(*record));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    log.line(fmt::format("Spin history: {} row{} that cannot be read left out", skipped, skipped == 1 ? "" : "s"));
  }
  return records;
}

}  // namespace engine
