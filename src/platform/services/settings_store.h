#pragma once
// Persistent integers by key: the saved game and a few read-only settings. Beside them, a
// short history of numbered rows of text, written in the same transaction as a batch.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Setting {
  std::string_view key;
  std::int32_t value;
};

// One row of the history: its number, and its text, which the store keeps as given.
struct HistoryRow {
  std::int64_t number = 0;
  std::string text;
};

// The history keeps the rows of the highest numbers, at most this many.
inline constexpr std::size_t kHistoryRows = 50;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or `fallback` when the key has never been written.
  virtual std::int32_t getInt(std::string_view key, std::int32_t fallback) const = 0;

  // Writes every setting of the batch and, when given, the history row (replacing a row of the
  // same number, dropping the oldest beyond kHistoryRows), or none of them. False when the
  // batch could not be written; what was stored before stays as it was.
  virtual bool write(std::span<const Setting> batch, const HistoryRow* row) = 0;

  // The history's rows, highest number first.
  virtual std::vector<HistoryRow> history() const = 0;

  bool setInts(std::span<const Setting> batch) { return write(batch, nullptr); }

  bool setInt(std::string_view key, std::int32_t value) {
    const Setting one{key, value};
    return setInts({&one, 1});
  }
};

}  // namespace platform
