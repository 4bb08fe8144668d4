#pragma once
// The saved game in a tab: the SQLite file lives in the tab's memory and is copied into the
// browser's own storage (IndexedDB) after every save. A save counts as durable only once
// that copy has completed, and the frame loop shows nothing new while one is under way, so
// no result is on screen before it would survive the browser being killed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/log.h"
#include "platform/services/settings_store.h"

namespace platform::web {

class DurableStore final : public SettingsStore {
 public:
  // `watched`: the key whose durable value durableValue() reports (the credit, for the page's probe).
  DurableStore(std::unique_ptr<SettingsStore> inner, Log& log, std::string watched);

  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  bool write(std::span<const Setting> batch, const HistoryRow* row) override;
  std::vector<HistoryRow> history() const override;

  // A copy into the browser's storage has not completed yet.
  bool copying() const;
  // The watched key's value as of the last completed copy, or none before one (or if never written).
  std::optional<std::int32_t> durableValue() const { return durable_; }

  // From the page: the copy started last has ended (`failure` empty when it succeeded).
  void copied(const std::string& failure);

 private:
  std::unique_ptr<SettingsStore> inner_;
  Log& log_;
  std::string watched_;
  std::optional<std::int32_t> durable_;
  std::optional<std::int32_t> copying_;  // the watched value the copy under way holds
  bool failing_ = false;
};

}  // namespace platform::web
