#pragma once
// Persistent integers by key: the saved game and a few read-only settings.

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct Setting {
  std::string_view key;
  std::int32_t value;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or `fallback` when the key has never been written.
  virtual std::int32_t getInt(std::string_view key, std::int32_t fallback) const = 0;

  // Writes every setting of the batch, or none of them. False when the batch
  // could not be written; what was stored before stays as it was.
  virtual bool setInts(std::span<const Setting> batch) = 0;

  bool setInt(std::string_view key, std::int32_t value) {
    const Setting one{key, value};
    return setInts({&one, 1});
  }
};

}  // namespace platform
