// One save of the whole record to the SQLite file: 23 keys in one transaction.

#include <benchmark/benchmark.h>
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

}  // namespace
