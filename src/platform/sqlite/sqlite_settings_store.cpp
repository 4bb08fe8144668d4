#include "platform/sqlite/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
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
constexpr const char* kCreateHistory =
    "CREATE TABLE IF NOT EXISTS history (number INTEGER PRIMARY KEY, row TEXT NOT NULL)";
constexpr const char* kHistoryShape = "number:INTEGER:1,row:TEXT:0";
// Tables a damaged history was renamed to: the damage in them is known and kept for a look.
constexpr const char* kHistoryAsidePattern = "history_damaged_%";

// Values are 32-bit patterns: the signed numbers the game writes, or the same patterns
// read as unsigned. Anything wider was not written by the game and would be cut.
// Keys of the game's own additions ("x.") may hold a wrong value without making the file
// damaged: such a key reads as unset, as if never written. The record's keys keep the strict rule.
constexpr const char* kRecordValueNotWhole =
    "SELECT key FROM settings WHERE typeof(value) != 'integer' AND substr(key, 1, 2) != 'x.' LIMIT 1";
constexpr const char* kRecordValueOutOfRange =
    "SELECT key FROM settings WHERE value NOT BETWEEN -2147483648 AND 4294967295 AND substr(key, 1, 2) != 'x.' "
    "LIMIT 1";
constexpr const char* kUnusableAddedKeys =
    "SELECT key, typeof(value), value FROM settings WHERE substr(key, 1, 2) = 'x.' AND NOT "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 4294967295)";
constexpr const char* kSelectValue =
    "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'integer' AND "
    "value BETWEEN -2147483648 AND 4294967295";
constexpr const char* kSelectAll =
    "SELECT key, value FROM settings WHERE typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 4294967295";

// A pause between log lines of saves that keep failing, so a full disk does not fill the log.
constexpr auto kFailureLogInterval = std::chrono::minutes(1);

// Errors that mean the file itself is damaged or is not a saved game, as opposed to one
// that cannot be opened, is busy, read-only or on a full disk.
bool isDamage(int code) {
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_IOERR_SHORT_READ:
      return true;
    default:
      return (code & 0xff) == SQLITE_CORRUPT;
  }
}

// Errors of a history statement that setting the history aside mends: damage, or a table
// changed under the game into one its statements do not fit. A full disk or a busy file is not one.
bool isBrokenHistory(int code) {
  switch (code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return true;
    default:
      return isDamage(code);
  }
}

// The checks at opening keep every value within 32 bits.
std::int32_t asStored(sqlite3_int64 value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

bool canWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// Why the file cannot be opened for reading, in the system's words; "" when it can.
std::string whyUnreadable(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "";
}

// A file: address for `path`, for opening with the given query.
std::string fileUri(const fs::path& path, std::string_view query) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  uri += '?';
  uri += query;
  return uri;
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

// "history_damaged_20240131_235959", numbered if that name is taken.
std::string historyAsideName(sqlite3* db) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string base = fmt::format("history_damaged_{:%Y%m%d_%H%M%S}", now);
  std::string candidate = base;
  for (int n = 1; sqlite3_table_column_metadata(db, "main", candidate.c_str(), nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr) == SQLITE_OK;
       ++n) {
    candidate = fmt::format("{}_{}", base, n);
  }
  return candidate;
}

}  // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteSettingsStore::SqliteSettingsStore(fs::path path, Log& log, SteadyNow now)
    : path_(std::move(path)), log_(log), now_(std::move(now)) {
  open();
}

SqliteSettingsStore::~SqliteSettingsStore() { close(); }

void SqliteSettingsStore::open() {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  if (existed) {
    if (const std::string why = whyUnreadable(path_); !why.empty()) {
      // Not read, so not known to be damaged: it stays as it is for a later run.
      useMemory(fmt::format("it cannot be read: {}", why));
      return;
    }
    // Journal files could not be made beside it: read it as it is.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    const char* readOnly = !canWrite(path_)    ? "the file is read-only"
                           : !canWrite(folder) ? "its folder is read-only"
                                               : nullptr;
    if (readOnly) {
      loadReadOnly(readOnly);
      return;
    }
    makeJournalWritable();
  }
  std::string reason;
  const OpenResult first = tryOpen(reason);
  if (first == OpenResult::kOpened) {
    reportUnusableAddedKeys();
    return;
  }
  close();
  if (first == OpenResult::kUnavailable) {
    if (existed) {
      loadReadOnly(reason);
    } else {
      removeUnusedNewFile();
      useMemory(reason);
    }
    return;
  }
  startAfresh(reason);
}

void SqliteSettingsStore::startAfresh(const std::string& reason) {
  moveAside(reason);
  if (memory_) return;  // could not move it aside; never overwrite it
  std::string again;
  if (tryOpen(again) != OpenResult::kOpened) {
    close();
    removeUnusedNewFile();
    useMemory(again);
  }
}

void SqliteSettingsStore::removeUnusedNewFile() {
  // An empty file left by a failed first open (a full disk) would hide why there is no save.
  std::error_code ec;
  if (fs::file_size(path_, ec) != 0 || ec) return;
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(withSuffix(path_, suffix), ec);
  fs::remove(path_, ec);
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::tryOpen(std::string& reason) {
  const int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    close();
    return OpenResult::kUnavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known good, closing must not delete its journal: a damaged
  // file is kept aside with everything that came with it.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);

  bool hasTable = false;
  std::string historyDamage;
  const OpenResult checked = checkSavedGame(reason, hasTable, historyDamage);
  if (checked != OpenResult::kOpened) return checked;
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return OpenResult::kUnavailable;
  }
  std::string mode;
  if (!run("PRAGMA journal_mode = WAL", reason, &mode)) return OpenResult::kUnavailable;
  if (mode != "wal") {
    reason = fmt::format("journal mode stayed {}", mode);
    return OpenResult::kUnavailable;
  }
  // In WAL mode a commit survives a killed process without a sync per save;
  // only a power cut can lose the last saves, and never corrupts the file.
  if (!run("PRAGMA synchronous = NORMAL", reason)) return OpenResult::kUnavailable;
  if (!hasTable && !run(kCreateTable, reason)) return OpenResult::kUnavailable;
  if (!historyDamage.empty() && !keepHistoryAside(historyDamage)) return OpenResult::kUnavailable;
  if (!run(kCreateHistory, reason)) return OpenResult::kUnavailable;
  if (!prepareStatements(reason)) return OpenResult::kUnavailable;
  keepWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  return OpenResult::kOpened;
}

bool SqliteSettingsStore::run(const char* sql, std::string& reason, std::string* firstText, int* rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  int count = 0;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) break;
    if (count++ == 0 && firstText) {
      const auto* text = sqlite3_column_text(statement.get(), 0);
      *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  if (rows) *rows = count;
  if (rc == SQLITE_DONE) return true;
  lastError_ = sqlite3_extended_errcode(db_);
  reason = sqlite3_errmsg(db_);
  return false;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::checkSavedGame(std::string& reason, bool& hasTable,
                                                                    std::string& historyDamage) {
  auto failed = [&] { return isDamage(lastError_) ? OpenResult::kDamaged : OpenResult::kUnavailable; };
  // The full check, not the quick one: only it compares the key index with the table, and a
  // key renamed in the index would otherwise read as missing and be saved a second time.
  // On a file of a few dozen keys and fifty history rows it costs about a millisecond.
  std::string check;
  // A check that fails as damaged has found damage as surely as one that lists it.
  const bool checked = run("PRAGMA integrity_check", reason, &check);
  if (!checked && !isDamage(lastError_)) return OpenResult::kUnavailable;
  if (!checked || check != "ok") {
    const std::string found = checked ? fmt::format("integrity check: {}", check) : reason;
    if (!damageOnlyInHistory(found, historyDamage)) {
      reason = found;
      return OpenResult::kDamaged;
    }
  }
  int tables = 0;
  if (!run("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", reason, nullptr,
           &tables)) {
    return failed();
  }
  hasTable = tables > 0;
  if (!hasTable) return OpenResult::kOpened;
  std::string shape;
  if (!run("SELECT group_concat(name || ':' || upper(type) || ':' || pk, ',') FROM pragma_table_info('settings')",
           reason, &shape)) {
    return failed();
  }
  if (shape != "key:TEXT:1,value:INTEGER:0") {
    reason = "it holds no table of settings";
    return OpenResult::kDamaged;
  }
  std::string historyShape;
  if (!run("SELECT group_concat(name || ':' || upper(type) || ':' || pk, ',') FROM pragma_table_info('history')",
           reason, &historyShape)) {
    return failed();
  }
  // A history that is not the game's own is kept aside like a damaged one; none at all is made.
  if (!historyShape.empty() && historyShape != kHistoryShape && historyDamage.empty()) {
    historyDamage = fmt::format("its table is not the game's: {}", historyShape);
  }
  // The game writes only whole numbers; anything else was not written by it.
  std::string wrong;
  if (!run(kRecordValueNotWhole, reason, &wrong, &tables)) {
    return failed();
  }
  if (tables > 0) {
    reason = fmt::format("the value of {} is not a whole number", wrong);
    return OpenResult::kDamaged;
  }
  if (!run(kRecordValueOutOfRange, reason, &wrong, &tables)) return failed();
  if (tables > 0) {
    reason = fmt::format("the value of {} does not fit in 32 bits", wrong);
    return OpenResult::kDamaged;
  }
  return OpenResult::kOpened;
}

bool SqliteSettingsStore::historyOk(const char* table) {
  std::string check;
  std::string ignored;
  const std::string sql = fmt::format("PRAGMA integrity_check({})", table);
  return run(sql.c_str(), ignored, &check) && check == "ok";
}

bool SqliteSettingsStore::damageOnlyInHistory(const std::string& found, std::string& historyDamage) {
  auto exists = [&](const char* like) {
    int rows = 0;
    std::string ignored;
    const std::string sql =
        fmt::format("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE '{}' LIMIT 1", like);
    return run(sql.c_str(), ignored, nullptr, &rows) && rows > 0;
  };
  if (!exists("settings") || !historyOk("settings")) return false;
  if (exists("history") && !historyOk("history")) {
    historyDamage = found;
    return true;
  }
  // The damage lies in a history kept aside earlier, which nothing reads or writes.
  return exists(kHistoryAsidePattern);
}

bool SqliteSettingsStore::keepHistoryAside(const std::string& why) {
  std::string reason;
  std::string view;
  if (!run("SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = 'history'", reason, &view)) view.clear();
  if (!view.empty()) {
    // A view cannot be renamed, and it holds no rows of its own: dropping it loses nothing,
    // and its definition goes to the log.
    if (run("DROP VIEW history", reason) && run(kCreateHistory, reason)) {
      log_.line(
          fmt::format("Saved game {}: the spin history is not a table ({}); dropped the view \"{}\" and "
                      "started a new one",
                      path_.string(), why, view));
      return true;
    }
  }
  const std::string aside = historyAsideName(db_);
  const std::string rename = fmt::format("ALTER TABLE history RENAME TO {}", aside);
  if (!view.empty() || !run(rename.c_str(), reason) || !run(kCreateHistory, reason)) {
    log_.line(fmt::format("Saved game {}: the spin history is damaged ({}) and could not be set aside: {}",
                          path_.string(), why, reason));
    return false;
  }
  log_.line(fmt::format("Saved game {}: the spin history is damaged ({}); kept it as table {} and started a new one",
                        path_.string(), why, aside));
  return true;
}

void SqliteSettingsStore::reportUnusableAddedKeys() {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, kUnusableAddedKeys, -1, &raw, nullptr) != SQLITE_OK) return;
  const Statement rows(raw);
  while (sqlite3_step(raw) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
    const std::string held = type == "integer" ? fmt::format("{}, wider than 32 bits", sqlite3_column_int64(raw, 2))
                                               : fmt::format("a value of type {}, not a whole number", type);
    log_.line(fmt::format("Saved game {}: {} holds {}; it reads as unset", path_.string(), key ? key : "", held));
  }
}

void SqliteSettingsStore::loadReadOnly(const std::string& why) {
  // Opened so that nothing is created beside the file: as immutable, unless a journal
  // holds saves that the file does not, which a read-only open of both reads.
  std::error_code ec;
  const fs::path wal = withSuffix(path_, "-wal");
  const bool journal = fs::file_size(wal, ec) > 0 && !ec && fs::exists(withSuffix(path_, "-shm"), ec);
  std::string reason = why;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (!journal && std::string_view(query) == "mode=ro") continue;
    const std::string uri = fileUri(path_, query);
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      close();
      continue;
    }
    sqlite3_extended_result_codes(db_, 1);
    bool hasTable = false;
    std::string historyDamage;
    std::string problem;
    const OpenResult checked = checkSavedGame(problem, hasTable, historyDamage);
    if (checked == OpenResult::kOpened) {
      if (hasTable) reportUnusableAddedKeys();
      copyIntoMemory(hasTable, historyDamage.empty());
      close();
      log_.line(
          fmt::format("Saved game {} cannot be written ({}); playing on from it without saving", path_.string(), why));
      return;
    }
    close();
    if (checked == OpenResult::kDamaged) {
      startAfresh(problem);
      return;
    }
    reason = fmt::format("{}; reading it: {}", why, problem);
  }
  useMemory(reason);
}

void SqliteSettingsStore::makeJournalWritable() {
  // A read-only open by an earlier version left journal files as read-only as the file was;
  // with them no save could ever be written again.
  std::error_code ec;
  const fs::perms mode = fs::status(path_, ec).permissions();
  if (ec) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = withSuffix(path_, suffix);
    if (fs::exists(companion, ec) && !canWrite(companion)) fs::permissions(companion, mode, ec);
  }
}

bool SqliteSettingsStore::prepareStatements(std::string& reason) {
  auto prepare = [&](Statement& into, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db_);
    return rc == SQLITE_OK;
  };
  return prepare(select_, kSelectValue) &&
         prepare(upsert_,
                 "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
         prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK") &&
         prepare(putRow_,
                 "INSERT INTO history (number, row) VALUES (?1, ?2) "
                 "ON CONFLICT (number) DO UPDATE SET row = excluded.row") &&
         prepare(trimRows_,
                 "DELETE FROM history WHERE number <= "
                 "(SELECT number FROM history ORDER BY number DESC LIMIT 1 OFFSET ?1)") &&
         prepare(selectRows_, "SELECT number, row FROM history ORDER BY number DESC LIMIT ?1");
}

void SqliteSettingsStore::copyIntoMemory(bool hasTable, bool historyReadable) {
  memory_.emplace();
  sqlite3_stmt* raw = nullptr;
  if (!hasTable || sqlite3_prepare_v2(db_, kSelectAll, -1, &raw, nullptr) != SQLITE_OK) return;
  const Statement rows(raw);
  while (sqlite3_step(raw) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (key) memory_->setInt(key, asStored(sqlite3_column_int64(raw, 1)));
  }
  // Oldest first, so that the memory's own limit keeps the same rows.
  sqlite3_stmt* rawHistory = nullptr;
  if (!historyReadable || sqlite3_prepare_v2(db_, "SELECT number, row FROM history ORDER BY number", -1, &rawHistory,
                                             nullptr) != SQLITE_OK) {
    return;
  }
  const Statement history(rawHistory);
  while (sqlite3_step(rawHistory) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rawHistory, 1));
    const HistoryRow row{sqlite3_column_int64(rawHistory, 0), text ? text : ""};
    memory_->write({}, &row);
  }
}

void SqliteSettingsStore::close() {
  select_.reset();
  upsert_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  putRow_.reset();
  trimRows_.reset();
  selectRows_.reset();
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
  if (!ok) {
    lastError_ = sqlite3_extended_errcode(db_);
    reason = sqlite3_errmsg(db_);
  }
  sqlite3_reset(statement);
  return ok;
}

std::int32_t SqliteSettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  if (memory_) return memory_->getInt(key, fallback);
  sqlite3_stmt* select = select_.get();
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::int32_t value = fallback;
  const int rc = sqlite3_step(select);
  const int error = sqlite3_extended_errcode(db_);
  const std::string message = sqlite3_errmsg(db_);
  if (rc == SQLITE_ROW && sqlite3_column_type(select, 0) == SQLITE_INTEGER) {
    value = asStored(sqlite3_column_int64(select, 0));
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    if (isDamage(error)) {
      // Reading is how damage past the checks at opening shows itself; the file is
      // replaced at once rather than failing every later read and save.
      const_cast<SqliteSettingsStore*>(this)->replaceDamagedFile(fmt::format("reading {}: {}", key, message));
      return memory_ ? memory_->getInt(key, fallback) : fallback;
    }
    log_.line(fmt::format("Saved game: could not read {} ({})", key, message));
  }
  return value;
}

void SqliteSettingsStore::replaceDamagedFile(const std::string& reason) {
  // Kept aside as found: closing neither checkpoints the journal into it nor deletes the journal.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  close();
  startAfresh(reason);
  earlierSavesLost_ = true;
}

bool SqliteSettingsStore::writeBatch(std::span<const Setting> batch, const HistoryRow* row, std::string& reason,
                                     bool* historyFailed) {
  lastError_ = 0;
  if (historyFailed) *historyFailed = false;
  bool ok = step(begin_.get(), reason);
  for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->key.data(), static_cast<int>(it->key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, it->value);
    ok = step(upsert_.get(), reason);
  }
  sqlite3_clear_bindings(upsert_.get());
  if (ok && row) {
    sqlite3_bind_int64(putRow_.get(), 1, row->number);
    sqlite3_bind_text(putRow_.get(), 2, row->text.data(), static_cast<int>(row->text.size()), SQLITE_STATIC);
    ok = step(putRow_.get(), reason);
    sqlite3_clear_bindings(putRow_.get());
    sqlite3_bind_int64(trimRows_.get(), 1, static_cast<sqlite3_int64>(kHistoryRows));
    if (ok) ok = step(trimRows_.get(), reason);
    if (!ok && historyFailed) *historyFailed = true;
  }
  if (ok) ok = step(commit_.get(), reason);
  if (ok) return true;
  // Some errors end the transaction themselves; roll back only one still open.
  if (!sqlite3_get_autocommit(db_)) {
    const int error = lastError_;
    std::string ignored;
    step(rollback_.get(), ignored);
    lastError_ = error;
  }
  return false;
}

std::vector<HistoryRow> SqliteSettingsStore::history() const {
  if (memory_) return memory_->history();
  std::vector<HistoryRow> rows;
  sqlite3_stmt* select = selectRows_.get();
  sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(kHistoryRows));
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    rows.push_back({sqlite3_column_int64(select, 0), text ? text : ""});
  }
  const int error = sqlite3_extended_errcode(db_);
  const std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(select);
  if (rc == SQLITE_DONE) return rows;
  auto* self = const_cast<SqliteSettingsStore*>(this);
  if (isDamage(error) && self->historyOk("settings")) {
    self->keepHistoryAside(fmt::format("reading it: {}", message));
  } else {
    log_.line(fmt::format("Saved game: could not read the spin history ({})", message));
  }
  return {};
}

bool SqliteSettingsStore::write(std::span<const Setting> batch, const HistoryRow* row) {
  const bool saved = save(batch, row);
  if (!saved || !earlierSavesLost_) return saved;
  // The batch is in the new file, but the saves before it went with the damaged one: a caller
  // that saves only what changed must hear of a failure, so that it writes everything next.
  earlierSavesLost_ = false;
  return false;
}

bool SqliteSettingsStore::save(std::span<const Setting> batch, const HistoryRow* row) {
  if (memory_) return memory_->write(batch, row);
  std::string reason;
  bool historyFailed = false;
  bool saved = writeBatch(batch, row, reason, &historyFailed);
  // A history that is damaged or no longer the game's own never costs the save: it is set
  // aside and started afresh, and failing that the save goes in without its row.
  if (!saved && historyFailed && isBrokenHistory(lastError_)) {
    const int error = lastError_;
    const bool settingsSound = !isDamage(error) || historyOk("settings");
    if (settingsSound && keepHistoryAside(reason)) saved = writeBatch(batch, row, reason);
    if (settingsSound && !saved) saved = writeBatch(batch, nullptr, reason);
    if (!saved && !settingsSound) lastError_ = error;
  }
  if (!saved && isDamage(lastError_)) {
    replaceDamagedFile(reason);
    if (memory_) return memory_->write(batch, row);
    saved = writeBatch(batch, row, reason);
  }
  if (saved) {
    if (failedSaves_ > 0) {
      // What the failed saves left in the journal goes into the file now that there is room.
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      log_.line(fmt::format("Saved game {}: saving works again after {} failed save{}", path_.string(), failedSaves_,
                            failedSaves_ == 1 ? "" : "s"));
      failedSaves_ = 0;
    }
    return true;
  }
  // Every later save tries again; the log hears of it once a minute at most.
  ++failedSaves_;
  const auto now = now_();
  if (failedSaves_ == 1 || now - lastFailureLogged_ >= kFailureLogInterval) {
    lastFailureLogged_ = now;
    const std::string count = failedSaves_ == 1 ? "" : fmt::format("; {} saves failed in a row", failedSaves_);
    log_.line(fmt::format("Saved game {}: save failed ({}); the previous save stays{}", path_.string(), reason, count));
  }
  return false;
}

}  // namespace platform
