// One save of the whole record to the SQLite file: 23 keys in one transaction; and the
// check that opening runs on such a file, against the cheaper check it replaced.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/services/capture_log.h"
#include "platform/sqlite/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 23> kRecordKeys = {
    "PFLAGS",   "PCREDIT",  "PLASTDAILY", "PJACKPOT1", "PJACKPOT2", "PJACKPOT3", "SENA1",    "SENA2",
    "SENA3",    "SENA4",    "SENA5",      "SENA6",     "SENAMASK",  "BADLUCK0",  "BADLUCK1", "BADLUCK2",
    "BADLUCK3", "BADLUCK4", "BADLUCK5",   "BADLUCK6",  "BADLUCK7",  "BADLUCK8",  "BADLUCK9"};

void BM_SqliteSave(benchmark::State& state) {
  std::string folder = (fs::temp_directory_path() / "slot-save-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    platform::CaptureLog log;
    platform::SqliteSettingsStore store(fs::path(folder) / "save.db", log);
    std::array<platform::Setting, kRecordKeys.size()> batch{};
    std::int32_t round = 0;
    for (auto _ : state) {
      ++round;
      for (std::size_t i = 0; i < batch.size(); ++i) batch[i] = {kRecordKeys[i], round + static_cast<std::int32_t>(i)};
      if (!store.setInts(batch)) {
        state.SkipWithError("save failed");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations());
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_SqliteSave);

// A temporary folder holding a saved game of the whole record; removed with it.
class SavedRecord {
 public:
  SavedRecord() {
    std::string folder = (fs::temp_directory_path() / "slot-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    folder_ = folder;
    platform::CaptureLog log;
    platform::SqliteSettingsStore store(file(), log);
    std::array<platform::Setting, kRecordKeys.size()> batch{};
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i] = {kRecordKeys[i], static_cast<std::int32_t>(i)};
    store.setInts(batch);
  }
  ~SavedRecord() {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  bool made() const { return !folder_.empty(); }
  fs::path file() const { return folder_ / "save.db"; }

 private:
  fs::path folder_;
};

// Opens the saved game of a whole record and runs `check` on it once per iteration.
void runCheck(benchmark::State& state, const char* check) {
  const SavedRecord record;
  if (!record.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path file = record.file();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  for (auto _ : state) {
    if (sqlite3_exec(db, check, nullptr, nullptr, nullptr) != SQLITE_OK) {
      state.SkipWithError("check failed");
      break;
    }
  }
  sqlite3_close(db);
}

void BM_IntegrityCheck(benchmark::State& state) { runCheck(state, "PRAGMA integrity_check"); }
BENCHMARK(BM_IntegrityCheck);

void BM_QuickCheckAndDuplicateKeys(benchmark::State& state) {
  runCheck(state,
           "PRAGMA quick_check; SELECT key FROM settings NOT INDEXED GROUP BY key HAVING count(*) > 1; "
           "SELECT count(*) FROM settings s NOT INDEXED WHERE NOT EXISTS "
           "(SELECT 1 FROM settings i INDEXED BY sqlite_autoindex_settings_1 WHERE i.key = s.key)");
}
BENCHMARK(BM_QuickCheckAndDuplicateKeys);

// The whole open of a saved game, every check included.
void BM_OpenSavedGame(benchmark::State& state) {
  const SavedRecord record;
  if (!record.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::CaptureLog log;
  for (auto _ : state) {
    platform::SqliteSettingsStore store(record.file(), log);
    benchmark::DoNotOptimize(store.getInt("PCREDIT", 0));
  }
}
BENCHMARK(BM_OpenSavedGame);

}  // namespace
