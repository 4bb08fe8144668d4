/*
 * Keeps settings and history rows in maps, with reads going by key text and writes through
 * entry(), which tries the key's address first.
 */
#include "platform/services/memory_settings_store.h"

namespace platform {

std::int32_t MemorySettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

// Adds a missing key with value 0. The pointers kept here outlast a rehash, since unordered_map
// does not move its elements.
MemorySettingsStore::Values::value_type& MemorySettingsStore::entry(std::string_view key) {
  // Keys from ever-new places (made on the fly) would grow the index without end.
  if (byAddress_.entries.size() > 4 * values_.size() + 64) byAddress_.entries.clear();
  Values::value_type*& known = byAddress_.entries[key.data()];
  if (!known || known->first != key) known = &*values_.try_emplace(std::string(key), 0).first;
  return *known;
}

bool MemorySettingsStore::write(std::span<const Setting> batch, const HistoryRow* row) {
  for (const Setting& s : batch) entry(s.key).second = s.value;
  if (row) {
    // A row with a number already present replaces the old text.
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
