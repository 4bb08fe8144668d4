#pragma once
// The saved game as an SQLite file: a table of (key, integer value) in WAL mode.
// A damaged file is moved aside and the game starts afresh; when no file can be
// written at all, the store keeps its values in memory so play goes on.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/log.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
 public:
  SqliteSettingsStore(std::filesystem::path path, Log& log);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  bool setInts(std::span<const Setting> batch) override;

  // False when the file could not be used and values live only in memory.
  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  enum class OpenResult { kOpened, kDamaged, kUnavailable };

  void open();
  OpenResult tryOpen(std::string& reason);
  bool prepareStatements(std::string& reason);
  // Keeps what a readable file holds for this session when it cannot be written.
  void copyIntoMemory(bool hasTable);
  void close();
  void moveAside(const std::string& reason);
  void useMemory(const std::string& reason);
  bool step(sqlite3_stmt* statement, std::string& reason);

  std::filesystem::path path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  Statement select_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  // Set only when the file could not be used.
  std::optional<MemorySettingsStore> memory_;
};

}  // namespace platform
