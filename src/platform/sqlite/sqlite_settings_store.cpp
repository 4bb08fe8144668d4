#include "platform/sqlite/sqlite_settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another copy of the game finishing a save.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCreateTable = "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// Errors that mean the file itself is damaged or is not a saved game,
// as opposed to one that is busy, read-only or on a full disk.
bool isDamage(int code) {
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      return true;
    default:
      return (code & 0xff) == SQLITE_CORRUPT;
  }
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// "save.db" -> "save.db.damaged-20240131-235959", numbered if that name is taken.
fs::path asideName(const fs::path& path) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const fs::path base = withSuffix(path, fmt::format(".damaged-{:%Y%m%d-%H%M%S}", now));
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec) || fs::exists(withSuffix(candidate, "-wal"), ec); ++n) {
    candidate = withSuffix(base, fmt::format("-{}", n));
  }
  return candidate;
}

}  // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteSettingsStore::SqliteSettingsStore(fs::path path, Log& log) : path_(std::move(path)), log_(log) { open(); }

SqliteSettingsStore::~SqliteSettingsStore() { close(); }

void SqliteSettingsStore::open() {
  std::string reason;
  const OpenResult first = tryOpen(reason);
  if (first == OpenResult::kOpened) return;
  close();
  if (first == OpenResult::kUnavailable) {
    useMemory(reason);
    return;
  }
  moveAside(reason);
  if (memory_) return;  // could not move it aside; never overwrite it
  if (tryOpen(reason) != OpenResult::kOpened) {
    close();
    useMemory(reason);
  }
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::tryOpen(std::string& reason) {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  const int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    close();
    return existed ? OpenResult::kDamaged : OpenResult::kUnavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known good, closing must not delete its journal: a damaged
  // file is kept aside with everything that came with it.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);

  // Runs a statement to its end, counting its rows; `firstText` receives column 0 of the first row.
  int failure = SQLITE_OK;
  int rowCount = 0;
  auto run = [&](const char* sql, std::string* firstText = nullptr) {
    rowCount = 0;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(statement.get());
      if (rc != SQLITE_ROW) break;
      if (rowCount++ == 0 && firstText) {
        const auto* text = sqlite3_column_text(statement.get(), 0);
        *firstText = text ? reinterpret_cast<const char*>(text) : "";
      }
    }
    if (rc == SQLITE_DONE) return true;
    failure = sqlite3_extended_errcode(db_);
    reason = sqlite3_errmsg(db_);
    return false;
  };
  auto failed = [&] { return isDamage(failure) ? OpenResult::kDamaged : OpenResult::kUnavailable; };

  std::string check;
  if (!run("PRAGMA quick_check", &check)) return failed();
  if (check != "ok") {
    reason = fmt::format("integrity check: {}", check);
    return OpenResult::kDamaged;
  }

  if (!run("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) return failed();
  const int tables = rowCount;
  if (tables > 0) {
    std::string shape;
    if (!run("SELECT group_concat(name || ':' || upper(type) || ':' || pk, ',') FROM pragma_table_info('settings')",
             &shape)) {
      return failed();
    }
    if (shape != "key:TEXT:1,value:INTEGER:0") {
      reason = "it holds no table of settings";
      return OpenResult::kDamaged;
    }
  }

  // From here on the file is a good saved game: if it cannot be written, play goes on
  // in memory from what it holds.
  auto unavailable = [&] {
    copyIntoMemory(tables > 0);
    return OpenResult::kUnavailable;
  };
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return unavailable();
  }
  std::string mode;
  if (!run("PRAGMA journal_mode = WAL", &mode)) return unavailable();
  if (mode != "wal") {
    reason = fmt::format("journal mode stayed {}", mode);
    return unavailable();
  }
  // In WAL mode a commit survives a killed process without a sync per save;
  // only a power cut can lose the last saves, and never corrupts the file.
  if (!run("PRAGMA synchronous = NORMAL")) return unavailable();
  if (tables == 0 && !run(kCreateTable)) return unavailable();
  if (!prepareStatements(reason)) return unavailable();
  keepWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  return OpenResult::kOpened;
}

bool SqliteSettingsStore::prepareStatements(std::string& reason) {
  auto prepare = [&](Statement& into, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db_);
    return rc == SQLITE_OK;
  };
  return prepare(select_, "SELECT value FROM settings WHERE key = ?1") &&
         prepare(upsert_,
                 "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
         prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK");
}

void SqliteSettingsStore::copyIntoMemory(bool hasTable) {
  memory_.emplace();
  sqlite3_stmt* raw = nullptr;
  if (!hasTable || sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &raw, nullptr) != SQLITE_OK) return;
  const Statement rows(raw);
  while (sqlite3_step(raw) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (key && sqlite3_column_type(raw, 1) == SQLITE_INTEGER) memory_->setInt(key, sqlite3_column_int(raw, 1));
  }
}

void SqliteSettingsStore::close() {
  select_.reset();
  upsert_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteSettingsStore::moveAside(const std::string& reason) {
  const fs::path aside = asideName(path_);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    useMemory(fmt::format("{}, and it could not be moved aside: {}", reason, ec.message()));
    return;
  }
  // The journal files belong with the file they journal.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = withSuffix(path_, suffix);
    if (fs::exists(companion, ec)) fs::rename(companion, withSuffix(aside, suffix), ec);
  }
  log_.line(fmt::format("Saved game {} is damaged ({}); kept it as {} and started a new game", path_.string(), reason,
                        aside.string()));
}

void SqliteSettingsStore::useMemory(const std::string& reason) {
  if (!memory_) memory_.emplace();
  log_.line(fmt::format("Saved game {} cannot be used ({}); playing on without saving", path_.string(), reason));
}

bool SqliteSettingsStore::step(sqlite3_stmt* statement, std::string& reason) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) reason = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return ok;
}

std::int32_t SqliteSettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  if (memory_) return memory_->getInt(key, fallback);
  sqlite3_stmt* select = select_.get();
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::int32_t value = fallback;
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW && sqlite3_column_type(select, 0) == SQLITE_INTEGER) {
    value = sqlite3_column_int(select, 0);
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log_.line(fmt::format("Saved game: could not read {} ({})", key, sqlite3_errmsg(db_)));
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return value;
}

bool SqliteSettingsStore::setInts(std::span<const Setting> batch) {
  if (memory_) return memory_->setInts(batch);
  std::string reason;
  bool ok = step(begin_.get(), reason);
  for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->key.data(), static_cast<int>(it->key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, it->value);
    ok = step(upsert_.get(), reason);
  }
  sqlite3_clear_bindings(upsert_.get());
  if (ok) ok = step(commit_.get(), reason);
  if (ok) return true;
  // Some errors end the transaction themselves; roll back only one still open.
  if (!sqlite3_get_autocommit(db_)) {
    std::string ignored;
    step(rollback_.get(), ignored);
  }
  log_.line(fmt::format("Saved game {}: save failed ({}); the previous save stays", path_.string(), reason));
  return false;
}

}  // namespace platform
