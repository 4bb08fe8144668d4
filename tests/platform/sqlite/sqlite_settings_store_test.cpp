/*
 * Runs the SQLite settings store against real files in a temporary folder, through ordinary saves,
 * damaged files, missing permissions, full disks, killed processes and the spin history. Typically
 * a test saves a game, spoils the file or its surroundings through plain SQLite or raw bytes, then
 * opens a store and checks three things: the values read, the files left in the folder and the
 * lines logged. Cases that need another user or a lowered file size limit run in a forked child,
 * so the test process keeps its own identity and limits.
 */
#include "platform/sqlite/sqlite_settings_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/services/capture_log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and deletes it with everything in it. Keep one object per
// folder: the destructor of a copy would delete the same path.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "sqlite-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Stream buffer iterators keep whitespace and zero bytes, so the result can be compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Files in `folder` whose names start with `prefix`, other than `except`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Matching by prefix also picks up the "-wal" and "-shm" companions of a file, so callers that
    // want the database alone filter those out.
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

// Works through a connection of its own, as another program would, so a store that is open on the
// same file sees the change as someone else's commit.
void execSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  // Message copied, error freed and connection closed before the assertion, which returns from the
  // function when it fails.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Replaces the whole mode, so bits that are not named are taken away.
void setMode(const fs::path& path, fs::perms mode) { fs::permissions(path, mode, fs::perm_options::replace); }

constexpr uid_t kNobody = 65534;
// The child otherwise exits with 0 or 1, so this status can only mean that the switch of user
// failed, and the test is skipped instead of failed.
constexpr int kCannotSwitchUser = 77;

// kOtherUser changes the user only when the test runs as root. An ordinary user is already bound
// by file permissions and stays as it is.
enum class RunAs { kThisUser, kOtherUser };

// Runs `body` in a child process, whose failures print there and fail the test here. With
// kOtherUser a root test runs the child as nobody, so that file permissions apply to it.
// The folder's files become the other user's, except `notTheirs`. Call it last in a test: it
// may skip the test.
void inChildProcess(const fs::path& folder, RunAs as, const std::function<void()>& body,
                    const std::vector<fs::path>& notTheirs = {}) {
  const bool switchUser = as == RunAs::kOtherUser && geteuid() == 0;
  if (switchUser) {
    // The child must own the folder itself too, to create and delete files in it and to change its
    // mode.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (std::find(notTheirs.begin(), notTheirs.end(), entry.path()) != notTheirs.end()) continue;
      // lchown changes a symbolic link itself, not the file it points to.
      ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
    }
  }
  // Text still in the buffer would be copied by fork and printed by both processes.
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The user goes last: once setuid has given up root, setgroups and setgid would no longer be
    // permitted.
    if (switchUser && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(kCannotSwitchUser);
    }
    // The body works on the child's copy of memory. Changes it makes to log_ or to captured
    // variables do not reach the parent, so it has to do its checks itself.
    body();
    std::fflush(stdout);
    // The exit status carries the result across, as failures recorded in the child are unknown to
    // the parent. _exit runs no destructors, so the child does not delete the temporary folder,
    // which the parent still owns.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A crash or a signal leaves no exit status to read, so it is told apart before the status is
  // used.
  ASSERT_TRUE(WIFEXITED(status)) << "the child process died";
  if (WEXITSTATUS(status) == kCannotSwitchUser)
    GTEST_SKIP() << "cannot switch to another user here to test permissions";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process failed (its failures are printed above)";
}

// A game saved and closed cleanly: PCREDIT 321, PFLAGS 1.
void saveAGame(const fs::path& file) {
  CaptureLog log;
  SqliteSettingsStore store(file, log);
  const Setting batch[] = {{"PCREDIT", 321}, {"PFLAGS", 1}};
  ASSERT_TRUE(store.setInts(batch));
}

bool mentions(const std::string& line, std::string_view text) { return line.find(text) != std::string::npos; }

// Gives each test its own empty folder, the path of a save that does not exist yet, and a log
// whose lines can be counted.
class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "save.db"; }

  TempFolder folder_;
  CaptureLog log_;
};

TEST_F(SqliteSettingsStoreTest, MissingFileStartsEmptyAndValuesSurviveReopen) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  {
    SqliteSettingsStore store(file(), log_);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
    // Both ends of the 32-bit range and a zero, where a wrong width or a mix-up of zero with
    // missing would show.
    const Setting batch[] = {{"PCREDIT", -5}, {"PJACKPOT1", kMax}, {"PLASTDAILY", kMin}, {"SENA1", 0}};
    ASSERT_TRUE(store.setInts(batch));
    ASSERT_TRUE(store.setInt("PCREDIT", 123));  // overwrites, does not add a row
    EXPECT_EQ(store.getInt("PCREDIT", 0), 123);
  }
  SqliteSettingsStore reopened(file(), log_);
  EXPECT_EQ(reopened.getInt("PCREDIT", 0), 123);
  EXPECT_EQ(reopened.getInt("PJACKPOT1", 0), kMax);
  EXPECT_EQ(reopened.getInt("PLASTDAILY", 0), kMin);
  // A stored 0 must come back as 0. The fallback 7 is for a key that was never written, such as
  // SENA2.
  EXPECT_EQ(reopened.getInt("SENA1", 7), 0);
  EXPECT_EQ(reopened.getInt("SENA2", 7), 7);
  EXPECT_TRUE(log_.lines().empty());
}

// Each case leaves a file the store cannot use as a saved game.
struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
};

void garbageBytes(const fs::path& file) {
  // The 3000 filler bytes stand where a database header should be, so SQLite does not recognise
  // the file.
  writeBytes(file, std::string(3000, '\x5a') + "not a database");
  // The stray journal must move aside together with its file. Left in place, it would lie beside
  // the new database under the name SQLite looks for.
  writeBytes(fs::path(file) += "-wal", "stray journal");
}

void truncatedDatabase(const fs::path& file) {
  {
    CaptureLog log;
    SqliteSettingsStore store(file, log);
    std::vector<std::string> keys;
    // Two thousand rows spread over many pages, so that cutting the file in half removes pages and
    // not just the end of one.
    for (int i = 0; i < 2000; ++i) keys.push_back(fmt::format("KEY{:05}", i));
    std::vector<Setting> batch;
    for (const auto& key : keys) batch.push_back({key, 1});
    ASSERT_TRUE(store.setInts(batch));
  }
  const auto size = fs::file_size(file);
  ASSERT_GT(size, 8192u);
  // The header stays whole and still describes the full database, while the later pages are gone.
  fs::resize_file(file, size / 2);
}

void wrongTable(const fs::path& file) { execSql(file, "CREATE TABLE scores (name TEXT, points REAL)"); }

// The table has the expected name but not the expected columns, so finding the name is not enough.
void wrongColumns(const fs::path& file) { execSql(file, "CREATE TABLE settings (key TEXT, value TEXT)"); }

void textCredit(const fs::path& file) {
  saveAGame(file);
  // SQLite stores a type with each value, so a text can sit in a row that otherwise looks right.
  execSql(file, "UPDATE settings SET value = 'lots' WHERE key = 'PCREDIT'");
}

void textFlags(const fs::path& file) {
  saveAGame(file);
  // x'01' is a blob literal, so this covers a second wrong type and a second key.
  execSql(file, "UPDATE settings SET value = x'01' WHERE key = 'PFLAGS'");
}

void realValue(const fs::path& file) {
  saveAGame(file);
  // A fraction has no exact whole value, and reading it as an integer would quietly turn 2.5 into
  // 2.
  execSql(file, "UPDATE settings SET value = 2.5 WHERE key = 'PCREDIT'");
}

// The value goes into the SQL as written, so it must be a valid literal. Numbers beyond 32 bits
// can be given this way, which the store's own interface cannot pass.
void setCredit(const fs::path& file, const char* value) {
  saveAGame(file);
  execSql(file, fmt::format("UPDATE settings SET value = {} WHERE key = 'PCREDIT'", value).c_str());
}

void creditOf63Bits(const fs::path& file) { setCredit(file, "9223372036854775807"); }
// This is 2^32, the first value above the unsigned 32-bit range; its low 32 bits are all zero, so
// plain truncation would read a credit of 0.
void creditOf2To32(const fs::path& file) { setCredit(file, "4294967296"); }
// The low 32 bits of 2^32 + 25 are 25, so truncation would show a believable credit instead of
// damage.
void creditOf2To32Plus25(const fs::path& file) { setCredit(file, "4294967321"); }
// One below the smallest 32-bit integer; truncation would wrap it to 2147483647.
void creditBelow32Bits(const fs::path& file) { setCredit(file, "-2147483649"); }
void creditMostNegative(const fs::path& file) { setCredit(file, "-9223372036854775808"); }

void jackpotOf11Digits(const fs::path& file) {
  saveAGame(file);
  // Inserted, not updated, because saveAGame writes no jackpot. It shows that the range check
  // covers keys other than the credit.
  execSql(file, "INSERT INTO settings (key, value) VALUES ('PJACKPOT1', 99999999999)");
}

// The offset in the file of the index entry for PCREDIT, found in the page of the key index.
std::size_t creditIndexEntry(const fs::path& file, const std::string& bytes) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                     "WHERE type = 'index' AND tbl_name = 'settings'",
                     -1, &query, nullptr);
  EXPECT_EQ(sqlite3_step(query), SQLITE_ROW);
  const auto page = static_cast<std::size_t>(sqlite3_column_int(query, 0));
  const auto pageSize = static_cast<std::size_t>(sqlite3_column_int(query, 1));
  sqlite3_finalize(query);
  sqlite3_close(db);
  // SQLite numbers pages from 1, so page 3 with 4096-byte pages starts at byte 8192.
  const std::size_t start = (page - 1) * pageSize;
  // The key's text is in the table as well as in the index. Starting at the index page passes over
  // a copy in an earlier page.
  const std::size_t at = bytes.find("PCREDIT", start);
  // A copy found beyond this page, or none at all, fails here, since npos is larger than any
  // offset.
  EXPECT_LT(at, start + pageSize) << "PCREDIT is not in the index page";
  return at;
}

// One letter of the key changed in the index only: the table still says PCREDIT.
void keyRenamedInIndex(const fs::path& file) {
  saveAGame(file);
  std::string bytes = readBytes(file);
  // Offset 6 is the last letter, so the index now says PCREDIX. A lookup through the index misses
  // the credit although the table still holds it.
  bytes[creditIndexEntry(file, bytes) + 6] = 'X';
  writeBytes(file, bytes);
}

// The entry's record header claims more bytes than the entry holds: reads fail as malformed.
void indexEntryMalformed(const fs::path& file) {
  saveAGame(file);
  std::string bytes = readBytes(file);
  // The three header bytes end right before the key's text, so three back from the text is the
  // first of them, the header size.
  const std::size_t headerSize = creditIndexEntry(file, bytes) - 3;
  ASSERT_EQ(bytes[headerSize], 3) << "a record header of three bytes: size, key type, row type";
  bytes[headerSize] = '\xff';
  writeBytes(file, bytes);
}

// Joins the folder and log of the fixture with one DamageCase, so each kind of damage runs as a
// test of its own.
class DamagedFileTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndANewGameStarts) {
  GetParam().make(file());
  // Taken after the damage and before a store opens the file, to show later that the copy set
  // aside was not altered.
  const std::string original = readBytes(file());
  const bool hadWal = fs::exists(fs::path(file()) += "-wal");

  {
    SqliteSettingsStore store(file(), log_);
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
    // The truncated case had stored KEY00001, so the fallback shows that nothing is salvaged into
    // the new game.
    EXPECT_EQ(store.getInt("KEY00001", -1), -1);
    ASSERT_TRUE(store.setInt("PCREDIT", 42));
  }

  const auto aside = filesStartingWith(folder_.path(), "save.db.damaged-");
  // Journal companions share the prefix, so the database itself is the entry without their
  // endings.
  const auto main = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
    const auto name = p.filename().string();
    return !name.ends_with("-wal") && !name.ends_with("-shm");
  });
  ASSERT_NE(main, aside.end());
  EXPECT_EQ(readBytes(*main), original);
  if (hadWal) {
    EXPECT_TRUE(fs::exists(fs::path(*main) += "-wal"));
  }

  // One line must name both the save and the place it went, so that the player can find the old
  // file.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find(file().string()), std::string::npos) << log_.lines()[0];
  EXPECT_NE(log_.lines()[0].find(main->string()), std::string::npos) << log_.lines()[0];

  // The replacement is a sound save: it opens with its value and adds no second line.
  SqliteSettingsStore reopened(file(), log_);
  EXPECT_EQ(reopened.getInt("PCREDIT", 0), 42);
  EXPECT_EQ(log_.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", garbageBytes}, DamageCase{"TruncatedDatabase", truncatedDatabase},
        DamageCase{"WrongTable", wrongTable}, DamageCase{"WrongColumns", wrongColumns},
        DamageCase{"TextCredit", textCredit}, DamageCase{"TextFlags", textFlags}, DamageCase{"RealValue", realValue},
        DamageCase{"CreditOf63Bits", creditOf63Bits}, DamageCase{"CreditOf2To32", creditOf2To32},
        DamageCase{"CreditOf2To32Plus25", creditOf2To32Plus25}, DamageCase{"CreditBelow32Bits", creditBelow32Bits},
        DamageCase{"CreditMostNegative", creditMostNegative}, DamageCase{"JackpotOf11Digits", jackpotOf11Digits},
        DamageCase{"KeyRenamedInIndex", keyRenamedInIndex}, DamageCase{"IndexEntryMalformed", indexEntryMalformed}),
    [](const auto& param) { return std::string(param.param.name); });

// The game's added keys ("x.") are not the record: a value of the wrong kind in one reads as
// unset with one log line, and the saved game with everything else in it is kept.
TEST_F(SqliteSettingsStoreTest, AnAddedKeyOfTheWrongKindReadsAsUnsetAndTheSavedGameIsKept) {
  // held is the part of the log line that describes the value: its type for anything but an
  // integer, the number itself when it is too wide.
  struct Case {
    const char* key;
    const char* value;
    const char* held;
  };
  const Case cases[] = {
      {"x.view.reducedmotion", "'yes'", "a value of type text, not a whole number"},
      {"x.audio.mute", "'abc'", "a value of type text, not a whole number"},
      {"x.audio.effects", "0.5", "a value of type real, not a whole number"},
      {"x.settings.language", "'klingon'", "a value of type text, not a whole number"},
      {"x.view.largertext", "x'0102'", "a value of type blob, not a whole number"},
      {"x.round.state", "'sun'", "a value of type text, not a whole number"},
      {"x.spin.number", "99999999999", "99999999999, wider than 32 bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} = {}", c.key, c.value));
    // namesIn has finished listing before the first removal, so the folder is not changed while it
    // is being walked. Each case starts without files from the one before.
    for (const auto& name : namesIn(folder_.path())) fs::remove(folder_.path() / name);
    log_.clear();
    saveAGame(file());
    execSql(
        file(),
        fmt::format("INSERT INTO settings (key, value) VALUES ('x.round.bet', 2), ('{}', {})", c.key, c.value).c_str());
    {
      SqliteSettingsStore store(file(), log_);
      ASSERT_TRUE(store.persistent());
      EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
      EXPECT_EQ(store.getInt("x.round.bet", 0), 2);
      // The fallback -7 differs from the stored values and from the 1 written next, so it can only
      // mean unset.
      EXPECT_EQ(store.getInt(c.key, -7), -7);
      ASSERT_TRUE(store.setInt(c.key, 1));
    }
    EXPECT_TRUE(filesStartingWith(folder_.path(), "save.db.damaged").empty());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0],
              fmt::format("Saved game {}: {} holds {}; it reads as unset", file().string(), c.key, c.held));
    SqliteSettingsStore reopened(file(), log_);
    // Writing the key replaced the bad value, so this launch has nothing to report and the count
    // stays at 1.
    EXPECT_EQ(reopened.getInt(c.key, -7), 1) << "written again as a whole number";
    EXPECT_EQ(log_.lines().size(), 1u);
  }
}

TEST_F(SqliteSettingsStoreTest, ValuesWrittenAsUnsignedReadAsTheir32BitPattern) {
  saveAGame(file());
  execSql(file(),
          "INSERT INTO settings (key, value) VALUES ('PJACKPOT1', 4294967295), ('PJACKPOT2', 2147483648), "
          "('PJACKPOT3', -2147483648)");
  SqliteSettingsStore store(file(), log_);
  // Values up to 2^32 - 1 are accepted and keep their bits: 4294967295 is 0xFFFFFFFF, which reads
  // as -1, and 2147483648 is 0x80000000, the smallest integer.
  EXPECT_EQ(store.getInt("PJACKPOT1", 0), -1);
  EXPECT_EQ(store.getInt("PJACKPOT2", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("PJACKPOT3", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
  EXPECT_TRUE(log_.lines().empty());
}

// Damage that appears while the game runs shows on the first read or save that meets it.
TEST_F(SqliteSettingsStoreTest, ReadOrSaveFailingAsMalformedKeepsTheFileAsideAndStartsAfresh) {
  // The damage is met by getInt in one round and by setInt in the other. Both must end with the
  // same files, values and single log line.
  for (const bool readFirst : {true, false}) {
    SCOPED_TRACE(readFirst ? "read first" : "save first");
    for (const auto& name : namesIn(folder_.path())) fs::remove(folder_.path() / name);
    log_.clear();
    saveAGame(file());
    // Opened while the file is still whole, so the check at opening passes and the damage can only
    // be found in use.
    SqliteSettingsStore store(file(), log_);
    ASSERT_TRUE(store.persistent());
    indexEntryMalformed(file());
    // Another connection's commit makes the store read the pages again from the file.
    execSql(file(), "PRAGMA user_version = 1");

    if (readFirst) {
      // The read does not fail outwardly: it gives the fallback, as a new game would.
      EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
    }
    // The saves before went with the damaged file: the first save after says so, so that a
    // caller saving only changes writes everything again; it is written all the same.
    EXPECT_FALSE(store.setInt("PCREDIT", 42));
    EXPECT_EQ(store.getInt("PCREDIT", 0), 42);
    // Only the first save after the loss returns false; from here on saves report success again.
    EXPECT_TRUE(store.setInt("PFLAGS", 1));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "is damaged")) << log_.lines()[0];
    const auto aside = filesStartingWith(folder_.path(), "save.db.damaged-");
    EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                            [](const fs::path& p) {
                              const auto name = p.filename().string();
                              return !name.ends_with("-wal") && !name.ends_with("-shm");
                            }),
              1);
    SqliteSettingsStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("PCREDIT", 0), 42);
    EXPECT_EQ(log_.lines().size(), 1u);
  }
}

TEST_F(SqliteSettingsStoreTest, BatchFailingMidwayKeepsTheOldValues) {
  SqliteSettingsStore store(file(), log_);
  // The three keys have to exist beforehand, because the trigger fires on an update and not on the
  // insert of a new key.
  const Setting before[] = {{"PCREDIT", 1}, {"PJACKPOT1", 2}, {"PJACKPOT2", 3}};
  ASSERT_TRUE(store.setInts(before));
  // Another writer makes the second key of the next batch fail.
  execSql(file(),
          "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'PJACKPOT1' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  // PCREDIT comes before the refused key, so its new value 10 has to be rolled back for the old 1
  // to be read below.
  const Setting after[] = {{"PCREDIT", 10}, {"PJACKPOT1", 20}, {"PJACKPOT2", 30}};
  EXPECT_FALSE(store.setInts(after));
  EXPECT_EQ(store.getInt("PCREDIT", 0), 1);
  EXPECT_EQ(store.getInt("PJACKPOT1", 0), 2);
  EXPECT_EQ(store.getInt("PJACKPOT2", 0), 3);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("refused"), std::string::npos) << log_.lines()[0];

  // The store is still usable after the failed batch.
  const Setting other[] = {{"PCREDIT", 11}, {"SENA1", 5}};
  // The trigger is still in place, so this batch leaves out PJACKPOT1.
  EXPECT_TRUE(store.setInts(other));
  EXPECT_EQ(store.getInt("PCREDIT", 0), 11);
}

TEST_F(SqliteSettingsStoreTest, FolderThatCannotHoldAFileKeepsPlayInMemory) {
  // The parent folder does not exist, so SQLite cannot create the file.
  const fs::path unreachable = folder_.path() / "missing-folder" / "save.db";
  SqliteSettingsStore store(unreachable, log_);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
  const Setting batch[] = {{"PCREDIT", 7}, {"PFLAGS", 1}};
  // In memory a save counts as successful, so callers need not treat such a game differently.
  EXPECT_TRUE(store.setInts(batch));
  EXPECT_EQ(store.getInt("PCREDIT", 0), 7);
  EXPECT_TRUE(store.setInt("PCREDIT", 8));
  ASSERT_EQ(log_.lines().size(), 1u) << "the player is told once";
  EXPECT_NE(log_.lines()[0].find(unreachable.string()), std::string::npos);
  // The store must not create the missing folder on its own.
  EXPECT_FALSE(fs::exists(unreachable.parent_path()));
}

// Sets or clears the immutable flag, which stops writes even by root; false where not permitted.
bool setImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first, so that only the immutable bit changes and the others are
  // written back as they were.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

TEST_F(SqliteSettingsStoreTest, ReadOnlyFileKeepsItsValuesAndPlayGoesOnInMemory) {
  {
    SqliteSettingsStore store(file(), log_);
    const Setting batch[] = {{"PCREDIT", 321}, {"PFLAGS", 1}};
    ASSERT_TRUE(store.setInts(batch));
  }
  // Read before the flag is set, to prove at the end that neither the load nor the later setInt
  // touched the file.
  const std::string before = readBytes(file());
  if (!setImmutable(file(), true)) GTEST_SKIP() << "cannot make a file read-only here";
  {
    SqliteSettingsStore store(file(), log_);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
    EXPECT_EQ(store.getInt("PFLAGS", 0), 1);
    EXPECT_TRUE(store.setInt("PCREDIT", 400));
    EXPECT_EQ(store.getInt("PCREDIT", 0), 400);
  }
  // An immutable file cannot be deleted, so the flag must go before the fixture removes its
  // folder. The checks above are EXPECT, which do not return early and skip this step.
  ASSERT_TRUE(setImmutable(file(), false));
  EXPECT_EQ(readBytes(file()), before);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("read-only"), std::string::npos) << log_.lines()[0];
  EXPECT_TRUE(filesStartingWith(folder_.path(), "save.db.damaged-").empty());
}

TEST_F(SqliteSettingsStoreTest, ReadOnlyFileLeavesNoJournalBehindAndSavesOnceWritableAgain) {
  inChildProcess(folder_.path(), RunAs::kOtherUser, [&] {
    saveAGame(file());
    setMode(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
      SqliteSettingsStore store(file(), log_);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
    }
    // The database alone is left: opening it created no "-wal" or "-shm" that outlived the store.
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"save.db"});
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "read-only")) << log_.lines()[0];

    // The same file with write permission back must persist again, so falling back to memory
    // leaves no lasting mark on it.
    setMode(file(), fs::perms::owner_read | fs::perms::owner_write);
    {
      SqliteSettingsStore store(file(), log_);
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.setInt("PCREDIT", 400));
    }
    SqliteSettingsStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("PCREDIT", 0), 400);
  });
}

TEST_F(SqliteSettingsStoreTest, JournalLeftReadOnlyByAnEarlierRunIsRepaired) {
  inChildProcess(folder_.path(), RunAs::kOtherUser, [&] {
    saveAGame(file());
    // What a read-only open used to leave: journal files as read-only as the file was then.
    setMode(file(), fs::perms::owner_read);
    // Even a read makes SQLite create its shared memory file in this journal mode, and the new
    // file takes its permissions from the database.
    execSql(file(), "SELECT count(*) FROM settings");
    ASSERT_TRUE(fs::exists(fs::path(file()) += "-shm"));
    // The database can be written again while the journal files beside it still cannot, which is
    // the state the store has to repair.
    setMode(file(), fs::perms::owner_read | fs::perms::owner_write);
    {
      SqliteSettingsStore store(file(), log_);
      EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
      EXPECT_TRUE(store.setInt("PCREDIT", 400));
    }
    SqliteSettingsStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("PCREDIT", 0), 400);
  });
}

TEST_F(SqliteSettingsStoreTest, JournalOfAnotherUserThatCannotBeWrittenIsReadIntoMemory) {
  // Only root can create files as one user and then run the store as another.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to leave journal files of another user";
  saveAGame(file());
  setMode(file(), fs::perms::owner_read);
  {
    // A read-only open leaves journal files as read-only as the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  setMode(file(), fs::perms::owner_read | fs::perms::owner_write);
  // These are passed as notTheirs, so the child owns the folder and the database while the journal
  // files still belong to root.
  const std::vector<fs::path> journal = {fs::path(file()) += "-wal", fs::path(file()) += "-shm"};
  ASSERT_TRUE(fs::exists(journal[1]));
  inChildProcess(
      folder_.path(), RunAs::kOtherUser,
      [&] {
        {
          SqliteSettingsStore store(file(), log_);
          EXPECT_FALSE(store.persistent());
          EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
        }
        ASSERT_EQ(log_.lines().size(), 1u);
        // The reason logged is the failure to write, not damage: the values were read and the
        // saved game is sound.
        EXPECT_TRUE(mentions(log_.lines()[0], "cannot be written")) << log_.lines()[0];
      },
      journal);
}

TEST_F(SqliteSettingsStoreTest, UnreadableFileIsLeftAloneAndPlayGoesOnInMemory) {
  inChildProcess(folder_.path(), RunAs::kOtherUser, [&] {
    saveAGame(file());
    // Read while the mode still allows it, since the file cannot be opened once its permissions
    // are gone.
    const std::string before = readBytes(file());
    setMode(file(), fs::perms::none);
    {
      SqliteSettingsStore store(file(), log_);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
      EXPECT_TRUE(store.setInt("PCREDIT", 9000));
      EXPECT_EQ(store.getInt("PCREDIT", 0), 9000);
    }
    // No damaged copy appears either: a file that cannot be read is not taken for a broken one.
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"save.db"});
    setMode(file(), fs::perms::owner_read | fs::perms::owner_write);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary file.
    EXPECT_TRUE(readBytes(file()) == before) << "the file was changed";
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "cannot be read")) << log_.lines()[0];
    // Without its first letter the text matches with a capital or a small P.
    EXPECT_TRUE(mentions(log_.lines()[0], "ermission denied")) << log_.lines()[0];
  });
}

TEST_F(SqliteSettingsStoreTest, ReadOnlyFolderStillLoadsTheSavedGame) {
  inChildProcess(folder_.path(), RunAs::kOtherUser, [&] {
    saveAGame(file());
    // Without write permission on the folder the existing file still opens, but no journal can be
    // created beside it.
    setMode(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
      SqliteSettingsStore store(file(), log_);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.getInt("PCREDIT", 0), 321);
      EXPECT_EQ(store.getInt("PFLAGS", 0), 1);
      EXPECT_TRUE(store.setInt("PCREDIT", 400));
    }
    // Permission must come back before the test ends, or the files in the folder could not be
    // deleted.
    setMode(folder_.path(), fs::perms::owner_all);
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"save.db"});
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "folder is read-only")) << log_.lines()[0];
  });
}

// No file of this process may grow while it lives: a full disk, as far as the store can tell.
class FullDisk {
 public:
  FullDisk() {
    // By default this signal kills a process that writes past the limit. Ignored, it lets the
    // write fail with an error, which the store sees as it would a full disk.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }
  // Files may keep what they hold but grow no further than `bytes`.
  void fill(rlim_t bytes) {
    rlimit full = saved_;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges may
    // raise the soft one again in makeRoom.
    full.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  void makeRoom() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// Nothing is checked while the disk is full: the test's own output could not grow either.
TEST_F(SqliteSettingsStoreTest, FullDiskAtStartStillLoadsTheSavedGame) {
  inChildProcess(folder_.path(), RunAs::kThisUser, [&] {
    saveAGame(file());
    FullDisk disk;
    // With a limit of 0 no file can be extended, so SQLite cannot write a journal either.
    disk.fill(0);
    // Both variables start with values the checks below reject, so a store that was never asked
    // cannot pass.
    bool persistent = true;
    std::int32_t credit = 0;
    {
      SqliteSettingsStore store(file(), log_);
      persistent = store.persistent();
      credit = store.getInt("PCREDIT", 0);
    }
    disk.makeRoom();
    EXPECT_FALSE(persistent);
    EXPECT_EQ(credit, 321);
    EXPECT_TRUE(filesStartingWith(folder_.path(), "save.db.damaged-").empty());
    EXPECT_EQ(log_.lines().size(), 1u);
  });
}

TEST_F(SqliteSettingsStoreTest, FullDiskAtTheFirstStartLeavesNoEmptyFile) {
  inChildProcess(folder_.path(), RunAs::kThisUser, [&] {
    FullDisk disk;
    disk.fill(0);
    bool persistent = true;
    bool saved = false;
    {
      SqliteSettingsStore store(file(), log_);
      persistent = store.persistent();
      saved = store.setInt("PCREDIT", 5);
    }
    disk.makeRoom();
    EXPECT_FALSE(persistent);
    EXPECT_TRUE(saved) << "play goes on in memory";
    // An empty save.db left behind would be met by the next launch, so a failed first start must
    // leave the folder as it was.
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{});
    EXPECT_EQ(log_.lines().size(), 1u);
  });
}

TEST_F(SqliteSettingsStoreTest, FullDiskKeepsTryingLogsOnceAMinuteAndSavesWhenRoomIsBack) {
  inChildProcess(folder_.path(), RunAs::kThisUser, [&] {
    std::chrono::steady_clock::time_point now{};
    // The store asks this function for the time, so the test moves minutes on without waiting. now
    // is declared before the store and therefore outlives it.
    SqliteSettingsStore store(file(), log_, [&now] { return now; });
    ASSERT_TRUE(store.setInt("PCREDIT", 1));
    const fs::path wal = fs::path(file()) += "-wal";
    const auto walBefore = fs::file_size(wal);
    std::vector<std::string> keys;
    // Two hundred keys need more journal space than the single key saved so far, so the batch
    // cannot fit within the limit.
    for (int i = 0; i < 200; ++i) keys.push_back(fmt::format("KEY{:03}", i));
    std::vector<Setting> batch;
    for (const auto& key : keys) batch.push_back({key, 7});

    FullDisk disk;
    // The journal may be rewritten within its present size but not grow, so small writes have room
    // and the large batch does not.
    disk.fill(walBefore);
    std::vector<bool> saved;
    // The failure at 0 s is logged and silences those at 10 and 59. The one at 61 s is more than a
    // minute later and is logged, which silences 90 and 119, and 122 is logged again.
    for (const int second : {0, 10, 59, 61, 90, 119, 122}) {
      now = std::chrono::steady_clock::time_point{std::chrono::seconds{second}};
      batch[0].value = second;
      saved.push_back(store.setInts(batch));
    }
    disk.makeRoom();
    // Each attempt reports failure, including those that log nothing: the minute limits the lines,
    // not the retries or the result.
    EXPECT_EQ(saved, std::vector<bool>(7, false));
    ASSERT_EQ(log_.lines().size(), 3u) << "failures at 0 s, 61 s and 122 s are logged";
    for (const auto& line : log_.lines()) EXPECT_TRUE(mentions(line, "save failed")) << line;

    // At 123 s, just one second after the last logged failure: the line about recovery does not
    // wait for the minute to pass.
    now += std::chrono::seconds{1};
    batch[0].value = 1000;
    EXPECT_TRUE(store.setInts(batch));
    ASSERT_EQ(log_.lines().size(), 4u);
    EXPECT_TRUE(mentions(log_.lines()[3], "works again")) << log_.lines()[3];
    EXPECT_LE(fs::file_size(wal), walBefore) << "the journal was checkpointed once there was room";
    EXPECT_TRUE(store.setInt("PCREDIT", 2));
    // Opened while the first store is still open, so the values come from the file and not from
    // the first store's memory.
    SqliteSettingsStore other(file(), log_);
    EXPECT_EQ(other.getInt("KEY000", 0), 1000);
    EXPECT_EQ(other.getInt("PCREDIT", 0), 2);
  });
}

TEST_F(SqliteSettingsStoreTest, SaveSurvivesTheProcessBeingKilled) {
  {
    SqliteSettingsStore store(file(), log_);
    // Creates the file and a first value, so that the 555 read at the end cannot be confused with
    // it.
    ASSERT_TRUE(store.setInt("PCREDIT", 1));
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    CaptureLog log;
    SqliteSettingsStore store(file(), log);
    const Setting batch[] = {{"PCREDIT", 555}, {"PJACKPOT3", 777}};
    const bool saved = store.setInts(batch);
    // SIGKILL cannot be caught, so no destructor runs and the store is never closed. What the next
    // open finds is what setInts had already handed to the system.
    if (saved) kill(getpid(), SIGKILL);
    // Reached only when the save failed. The parent then sees a normal exit instead of a signal
    // and reports it.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not save";
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  SqliteSettingsStore reopened(file(), log_);
  EXPECT_EQ(reopened.getInt("PCREDIT", 0), 555);
  EXPECT_EQ(reopened.getInt("PJACKPOT3", 0), 777);
  EXPECT_TRUE(log_.lines().empty());
}

// Kills a process that saves as fast as it can, at random moments, many times over; after each
// kill the file must open undamaged with every key of one save, and no older than the last
// save the process saw succeed. SLOT_KILL_TEST_KILLS sets the count (20 by default).
TEST_F(SqliteSettingsStoreTest, KillsInTheMiddleOfSavesLoseNothing) {
  const char* asked = std::getenv("SLOT_KILL_TEST_KILLS");
  // Text that is not a number counts as 0, and the loop then does not run.
  const int kills = asked ? std::atoi(asked) : 20;
  constexpr int kKeys = 23;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("KEY{:02}", i));

  // Written by the child: [0] the value of its last save that returned true, [1] 1 once it is saving.
  void* mapped = mmap(nullptr, 2 * sizeof(std::int64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  // The mapping is shared across fork, so it still holds the child's last report after the kill.
  // volatile makes the waiting loop read the memory afresh on every turn.
  auto* shared = static_cast<volatile std::int64_t*>(mapped);
  volatile std::int64_t& lastSaved = shared[0];
  volatile std::int64_t& saving = shared[1];
  lastSaved = 0;
  // A fixed seed repeats the same delays in each run, though the moment a kill lands still depends
  // on the machine.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  int damaged = 0, behind = 0, torn = 0;
  std::int64_t saves = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const std::int64_t before = lastSaved;
    // Cleared before the fork, or the parent could see the flag of the previous child and kill the
    // new one before it has saved.
    saving = 0;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      CaptureLog log;
      SqliteSettingsStore store(file(), log);
      std::vector<Setting> batch;
      for (const auto& key : keys) batch.push_back({key, 0});
      // Carries on from the value on disk, so the numbers keep rising across children and an older
      // save can be told from a newer one.
      for (std::int32_t value = store.getInt("KEY00", 0) + 1;; ++value) {
        for (auto& setting : batch) setting.value = value;
        // The kill can land after the save has reached the file and before this note of it, which
        // is why the file may be one save ahead.
        if (store.setInts(batch)) lastSaved = value;
        saving = 1;
      }
    }
    while (saving == 0) usleep(50);
    // Up to 3 ms of saving at full speed, so the kill may fall before, during or after a commit.
    usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    CaptureLog log;
    SqliteSettingsStore reopened(file(), log);
    // A line logged or a store fallen back to memory both mean that the file did not open cleanly.
    damaged += !log.lines().empty() || !reopened.persistent();
    const std::int32_t first = reopened.getInt(keys[0], 0);
    // One save gives all the keys the same number, so any key that differs from the first shows a
    // save applied in part.
    for (const auto& key : keys) torn += reopened.getInt(key, 0) != first;
    behind += first < lastSaved;
    saves += lastSaved - before;
    EXPECT_TRUE(log.lines().empty()) << kill << ": " << log.lines().front();
    EXPECT_GE(first, lastSaved) << "kill " << kill;
    // If the last noted save is 40, the file may hold 40 or 41 but nothing higher, as the child
    // starts no save before noting the one before.
    EXPECT_LE(first, lastSaved + 1) << "kill " << kill;
  }
  munmap(mapped, 2 * sizeof(std::int64_t));
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(behind, 0);
  std::cout << fmt::format("kills {}, saves {}, files damaged {}, torn saves {}, files behind the last save {}\n",
                           kills, saves, damaged, torn, behind);
}

// The history's row numbers, newest first.
std::vector<std::int64_t> historyNumbers(const SettingsStore& store) {
  std::vector<std::int64_t> numbers;
  for (const HistoryRow& row : store.history()) numbers.push_back(row.number);
  return numbers;
}

// Both ends are included: 60 down to 11 is 50 numbers. It is empty when from is below to.
std::vector<std::int64_t> countingDown(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> numbers;
  for (std::int64_t n = from; n >= to; --n) numbers.push_back(n);
  return numbers;
}

// Spins numbered 1..count, each with its credit saved beside its row.
void saveSpins(SqliteSettingsStore& store, std::int64_t first, std::int64_t count) {
  for (std::int64_t n = first; n < first + count; ++n) {
    // The credit equals the spin's number, so a test can tell from PCREDIT alone which spin was
    // saved last.
    const Setting credit{"PCREDIT", static_cast<std::int32_t>(n)};
    const HistoryRow row{n, fmt::format("spin {}", n)};
    ASSERT_TRUE(store.write({&credit, 1}, &row));
  }
}

TEST_F(SqliteSettingsStoreTest, HistoryKeepsTheNewestRowsAcrossLaunchesAndARowIsCompletedInPlace) {
  {
    SqliteSettingsStore store(file(), log_);
    saveSpins(store, 1, 60);
    // Sixty rows were written and the newest fifty remain, so rows 1 to 10 were dropped as later
    // ones came in.
    EXPECT_EQ(historyNumbers(store), countingDown(60, 11));
  }
  SqliteSettingsStore store(file(), log_);
  EXPECT_EQ(historyNumbers(store), countingDown(60, 11));
  EXPECT_EQ(store.history().front().text, "spin 60");
  // It reuses number 60, so the text of that row is replaced and the count stays at kHistoryRows.
  // The empty list of settings leaves the credit alone.
  const HistoryRow completed{60, "spin 60 and its round"};
  ASSERT_TRUE(store.write({}, &completed));
  ASSERT_EQ(store.history().size(), kHistoryRows);
  EXPECT_EQ(store.history().front().text, "spin 60 and its round");
  EXPECT_EQ(store.getInt("PCREDIT", 0), 60);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqliteSettingsStoreTest, AFailingBatchWritesNoHistoryRow) {
  SqliteSettingsStore store(file(), log_);
  saveSpins(store, 1, 1);
  // A trigger makes the settings' write fail inside the transaction, after the row could have gone in.
  execSql(file(), "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // A second store on the same file, opened with the trigger already in place.
  SqliteSettingsStore again(file(), log_);
  const Setting credit{"PCREDIT", 2};
  const HistoryRow row{2, "spin 2"};
  EXPECT_FALSE(again.write({&credit, 1}, &row));
  // The row and the settings share one transaction, so the refused credit takes spin 2 with it.
  EXPECT_EQ(historyNumbers(again), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(again.getInt("PCREDIT", 0), 1);
}

// Damage a history table can come with, found as the file opens.
struct HistoryDamage {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

// Overwrites the history table's first page with bytes that are no b-tree page.
void scribbleOverTheHistoryPages(const fs::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'history'", -1, &statement, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The root page is looked up because its number depends on the order in which the tables were
  // created.
  const auto root = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  // Every save in the file itself, none left in the journal.
  ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Has to equal the page size of the file for the seek to hit the right page; 4096 is SQLite's
  // default.
  constexpr std::int64_t kPageSize = 4096;
  // Opening for both reading and writing keeps the existing contents, where writing alone would
  // empty the file.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  // Page numbers start at 1, so root page 4 would begin at byte 12288.
  out.seekp((root - 1) * kPageSize);
  const std::string garbage(kPageSize, '\x5a');
  out.write(garbage.data(), kPageSize);
}

// Pairs the fixture with one way to damage the history while the settings table stays whole.
class DamagedHistoryTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<HistoryDamage> {};

TEST_P(DamagedHistoryTest, IsKeptAsideWhileTheSaveLivesOnAndSpinsGoOnSaving) {
  {
    SqliteSettingsStore store(file(), log_);
    saveSpins(store, 1, 5);
  }
  GetParam().damage(file());
  {
    SqliteSettingsStore store(file(), log_);
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("PCREDIT", 0), 5) << "the saved game is kept";
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "spin history is damaged (")) << log_.lines()[0];
    // Empty brackets would mean that the store found the damage but passed on no reason.
    EXPECT_FALSE(mentions(log_.lines()[0], "()")) << "the line says why: " << log_.lines()[0];
    EXPECT_TRUE(store.history().empty());
    saveSpins(store, 6, 3);
    // Spins 1 to 5 went with the table set aside, and the new history starts with spin 6.
    EXPECT_EQ(historyNumbers(store), countingDown(8, 6));
  }
  // The next launch finds nothing new to set aside, and the file is no damaged save.
  log_.clear();
  SqliteSettingsStore reopened(file(), log_);
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
  EXPECT_EQ(reopened.getInt("PCREDIT", 0), 8);
  EXPECT_EQ(historyNumbers(reopened), countingDown(8, 6));
  EXPECT_TRUE(filesStartingWith(folder_.path(), "save.db.damaged").empty());
  int asideTables = 0;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // The callback runs once for each table name found. Returning 0 lets the query go on; any other
  // value would stop it.
  sqlite3_exec(
      db, "SELECT name FROM sqlite_schema WHERE name LIKE 'history_damaged_%'",
      [](void* count, int, char**, char**) {
        ++*static_cast<int*>(count);
        return 0;
      },
      &asideTables, nullptr);
  sqlite3_close(db);
  // Exactly one: the first launch renamed the damaged table, and the second found the new one
  // sound.
  EXPECT_EQ(asideTables, 1);
}

// The two cases differ in where the damage shows: in the first the table's definition is wrong, in
// the second the definition is right and its pages cannot be read.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedHistoryTest,
                         ::testing::Values(HistoryDamage{"OfAnotherShape",
                                                         [](const fs::path& path) {
                                                           execSql(
                                                               path,
                                                               "DROP TABLE history; CREATE TABLE history (spin TEXT)");
                                                         }},
                                           HistoryDamage{"WithPagesScribbledOver", scribbleOverTheHistoryPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, AHistoryChangedUnderAGameInPlayIsSetAsideAndTheSpinStillSaves) {
  SqliteSettingsStore store(file(), log_);
  saveSpins(store, 1, 2);
  // The store has already used the old table, so the change is met by the next write and not at
  // opening.
  execSql(file(), "DROP TABLE history; CREATE TABLE history (spin TEXT NOT NULL)");
  saveSpins(store, 3, 1);
  EXPECT_EQ(store.getInt("PCREDIT", 0), 3);
  // Spin 3 is saved at once into a new table, within the same call that met the wrong one;
  // saveSpins asserts that this call succeeds.
  EXPECT_EQ(historyNumbers(store), (std::vector<std::int64_t>{3}));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_TRUE(mentions(log_.lines()[0], "spin history is damaged")) << log_.lines()[0];
  saveSpins(store, 4, 1);
  EXPECT_EQ(historyNumbers(store), (std::vector<std::int64_t>{4, 3}));
  EXPECT_EQ(log_.lines().size(), 1u);
}

// A view in the history's place can be neither written nor renamed: it is dropped (it holds
// no rows of its own), found at opening or in play, and the save never waits on it.
TEST_F(SqliteSettingsStoreTest, AHistoryReplacedByAViewIsDroppedAndTheSaveGoesOn) {
  // The view offers the columns number and row, so reading from it works and only its being no
  // table gives it away.
  constexpr const char* kView =
      "DROP TABLE history; CREATE TABLE spins (number INTEGER PRIMARY KEY, row TEXT NOT NULL); "
      "CREATE VIEW history AS SELECT number, row FROM spins";
  // In play the view appears under an open store; otherwise it is put in after the store has
  // closed and is met by the next one.
  for (const bool inPlay : {false, true}) {
    SCOPED_TRACE(inPlay ? "in play" : "at opening");
    for (const auto& name : namesIn(folder_.path())) fs::remove(folder_.path() / name);
    log_.clear();
    {
      SqliteSettingsStore store(file(), log_);
      saveSpins(store, 1, 2);
      if (inPlay) {
        execSql(file(), kView);
        // Numbers 3 to 390, far more than the history holds, so trimming old rows is exercised on
        // the new table too.
        saveSpins(store, 3, 388);
      }
    }
    if (!inPlay) execSql(file(), kView);
    {
      SqliteSettingsStore store(file(), log_);
      ASSERT_TRUE(store.persistent());
      if (!inPlay) saveSpins(store, 3, 388);
      EXPECT_EQ(store.getInt("PCREDIT", 0), 390);
      // The newest fifty of 390, from 390 down to 341, whichever way the view was found.
      EXPECT_EQ(historyNumbers(store), countingDown(390, 341));
    }
    // Counted over both stores of the round: the view is reported once, and the following launches
    // find a proper table.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(mentions(log_.lines()[0], "the spin history is not a table")) << log_.lines()[0];
    SqliteSettingsStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("PCREDIT", 0), 390);
    EXPECT_EQ(log_.lines().size(), 1u) << log_.lines().back();
  }
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyFileShowsItsHistory) {
  {
    SqliteSettingsStore store(file(), log_);
    saveSpins(store, 1, 3);
  }
  // Set while the file still belongs to the test's user. inChildProcess hands the file over but
  // leaves its mode, so the child can read it and not write it.
  setMode(file(), fs::perms::owner_read);
  inChildProcess(folder_.path(), RunAs::kOtherUser, [&] {
    CaptureLog log;
    SqliteSettingsStore store(file(), log);
    EXPECT_FALSE(store.persistent());
    // The history is loaded along with the settings when the store cannot persist, so past spins
    // can still be shown.
    EXPECT_EQ(historyNumbers(store), countingDown(3, 1));
  });
}

}  // namespace
}  // namespace platform
