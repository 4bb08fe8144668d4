#include "platform/services/memory_settings_store.h"

namespace platform {

std::int32_t MemorySettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool MemorySettingsStore::setInts(std::span<const Setting> batch) {
  for (const Setting& s : batch) {
    const auto it = values_.find(s.key);
    if (it != values_.end()) {
      it->second = s.value;
    } else {
      values_.emplace(std::string(s.key), s.value);
    }
  }
  ++writes_;
  return true;
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace platform
