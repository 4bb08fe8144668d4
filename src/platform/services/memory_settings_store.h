#pragma once
// A settings store that lives only in memory: tests and the simulator.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/services/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  bool write(std::span<const Setting> batch, const HistoryRow* row) override;
  std::vector<HistoryRow> history() const override;

  bool contains(std::string_view key) const;
  std::size_t size() const { return values_.size(); }
  // Number of batches written, so tests can tell whether a save happened.
  int writes() const { return writes_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Values = std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>>;
  Values::value_type& entry(std::string_view key);

  Values values_;
  // The entry last written under each key's characters: a caller's keys are mostly the same
  // constants every time, so a write finds them without hashing the text. Checked against the
  // key itself before use, since other text can come to lie at the same address. A copy of the
  // store starts it afresh, since it points into this store's entries.
  struct AddressIndex {
    std::unordered_map<const char*, Values::value_type*> entries;
    AddressIndex() = default;
    AddressIndex(const AddressIndex&) {}
    AddressIndex& operator=(const AddressIndex&) {
      entries.clear();
      return *this;
    }
  };
  AddressIndex byAddress_;
  std::map<std::int64_t, std::string, std::greater<>> history_;  // highest number first
  int writes_ = 0;
};

}  // namespace platform
