/*
 * Settings and history rows sit in two maps that change only through write(), which stores the
 * batch, then the row.
 */
#include "platform/services/memory_settings_store.h"

namespace platform {

std::int32_t MemorySettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool MemorySettingsStore::write(std::span<const Setting> batch, const HistoryRow* row) {
  for (const Setting& s : batch) {
    // Looking up by string_view builds no std::string; one is made only for a new key.
    const auto it = values_.find(s.key);
    if (it != values_.end()) {
      it->second = s.value;
    } else {
      values_.emplace(std::string(s.key), s.value);
    }
  }
  if (row) {
    // The map runs from highest number to lowest, so trimming takes the lowest: a 51st row
    // numbered below the others is itself dropped.
    history_.insert_or_assign(row->number, row->text);
    while (history_.size() > kHistoryRows) history_.erase(std::prev(history_.end()));
  }
  ++writes_;
  return true;
}

std::vector<HistoryRow> MemorySettingsStore::history() const {
  std::vector<HistoryRow> rows;
  rows.reserve(history_.size());
  for (const auto& [number, text] : history_) rows.push_back({number, text});
  return rows;
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace platform
