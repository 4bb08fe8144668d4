#pragma once
// The saved game as an SQLite file: a table of (key, integer value) in WAL mode, and
// beside it the history, a table of numbered rows written in the same transactions.
// A damaged history table is renamed aside and started afresh, keeping the save. A damaged file, found at opening or by
// a read or save that fails as damaged, is moved aside and the game starts afresh. A file that cannot be written is
// read into memory and play goes on there; one that cannot be read is left alone. A save that fails (a full disk) is
// logged and the next save tries again.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/log.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore final : public SettingsStore {
 public:
  using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

  // `now` paces the log lines of failing saves.
  SqliteSettingsStore(std::filesystem::path path, Log& log, SteadyNow now = std::chrono::steady_clock::now);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  // Also false, with the batch written, for the first save after a damaged file was replaced
  // while in use: the saves before it are lost, and the caller must write its whole record again.
  bool write(std::span<const Setting> batch, const HistoryRow* row) override;
  std::vector<HistoryRow> history() const override;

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
  // Reads a file that cannot be written into memory, creating nothing beside it.
  void loadReadOnly(const std::string& why);
  // Keeps a damaged file aside and starts a new one in its place.
  void startAfresh(const std::string& reason);
  // Removes the file a failed open created, while it holds nothing.
  void removeUnusedNewFile();
  // Damage found after opening: the file is kept aside and a new one takes its place.
  void replaceDamagedFile(const std::string& reason);
  // `historyDamage`: why the history table is not sound while the settings are; "" when it is.
  OpenResult checkSavedGame(std::string& reason, bool& hasTable, std::string& historyDamage);
  // Whether the damage the full check found lies in the history alone.
  // `found` is what the check found, kept in `historyDamage` when it lies in the history.
  bool damageOnlyInHistory(const std::string& found, std::string& historyDamage);
  // Renames the history table aside and creates an empty one in its place.
  bool keepHistoryAside(const std::string& reason);
  bool historyOk(const char* table);
  // One log line for each added key whose value cannot be read as one (text, say).
  void reportUnusableAddedKeys();
  void makeJournalWritable();
  // Runs a statement to its end; `firstText` receives column 0 of the first row, `rows` the row count.
  bool run(const char* sql, std::string& reason, std::string* firstText = nullptr, int* rows = nullptr);
  bool prepareStatements(std::string& reason);
  void copyIntoMemory(bool hasTable, bool historyReadable);
  void close();
  void moveAside(const std::string& reason);
  void useMemory(const std::string& reason);
  bool step(sqlite3_stmt* statement, std::string& reason);
  // `historyFailed`: set when the batch failed at the history row.
  bool writeBatch(std::span<const Setting> batch, const HistoryRow* row, std::string& reason,
                  bool* historyFailed = nullptr);
  // The batch into the file, or into memory; a history table or a file found damaged on the way
  // is replaced first.
  bool save(std::span<const Setting> batch, const HistoryRow* row);

  std::filesystem::path path_;
  Log& log_;
  SteadyNow now_;
  sqlite3* db_ = nullptr;
  Statement select_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement putRow_;
  Statement trimRows_;
  Statement selectRows_;
  // Set only when the file could not be used.
  std::optional<MemorySettingsStore> memory_;
  int lastError_ = 0;  // extended code of the last failed statement
  int failedSaves_ = 0;
  bool earlierSavesLost_ = false;  // a damaged file was replaced since the last save
  std::chrono::steady_clock::time_point lastFailureLogged_{};
};

}  // namespace platform
