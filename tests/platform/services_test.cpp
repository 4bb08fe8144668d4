/*
 * Checks the small platform services: the in-memory settings store, seeded and scripted random
 * numbers, the manual clock and the stream log. The random tests run two generators side by side
 * and compare them draw by draw, so both must consume the stream at the same pace. The log test
 * uses a real folder, and there the order of steps matters, since each log opened on the path
 * meets what the earlier ones wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/scripted_random.h"
#include "platform/services/seeded_random.h"
#include "platform/services/stream_log.h"

using namespace platform;

namespace {

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(MemorySettingsStore, ReadsFallbackUntilWrittenThenTheValue) {
  MemorySettingsStore store;
  EXPECT_EQ(store.getInt("PCREDIT", 10000), 10000);
  const std::array<Setting, 2> batch{{{"PCREDIT", -5}, {"PFLAGS", 1}}};
  EXPECT_TRUE(store.setInts(batch));
  EXPECT_TRUE(store.setInt("PCREDIT", 7));
  EXPECT_EQ(store.getInt("PCREDIT", 10000), 7);
  EXPECT_EQ(store.getInt("PFLAGS", 0), 1);
  EXPECT_EQ(store.size(), 2u);
  // A batch counts as one write however many keys it holds: one setInts and one setInt make 2.
  EXPECT_EQ(store.writes(), 2);
}

TEST(MemorySettingsStore, AKeyIsKnownByItsTextWhereverItLies) {
  MemorySettingsStore store;
  // One buffer holding different keys in turn, and the same key from two buffers.
  char key[] = "PCREDIT";
  EXPECT_TRUE(store.setInt(key, 1));
  // Seven characters are the six letters and the terminator, so the same address now spells
  // another key. A store that told keys apart by address would overwrite PCREDIT here.
  std::copy_n("PFLAGS", 7, key);
  EXPECT_TRUE(store.setInt(key, 2));
  const std::string again = "PCREDIT";
  EXPECT_TRUE(store.setInt(again, 3));
  EXPECT_EQ(store.getInt("PCREDIT", 0), 3);
  EXPECT_EQ(store.getInt("PFLAGS", 0), 2);
  EXPECT_EQ(store.size(), 2u);
  // Keys from ever-new places are still kept each under its own text.
  for (int i = 0; i < 2000; ++i) {
    const std::string text = "K" + std::to_string(i % 50);
    EXPECT_TRUE(store.setInt(text, i));
  }
  EXPECT_EQ(store.size(), 52u);
  // The last i with i % 50 == 49 is 1999. The 52 keys are K0 to K49 with PCREDIT and PFLAGS.
  EXPECT_EQ(store.getInt("K49", 0), 1999);
}

TEST(MemorySettingsStore, ACopyWritesItsOwnValuesAndLeavesTheOriginalAlone) {
  MemorySettingsStore original;
  original.setInt("PCREDIT", 1);
  MemorySettingsStore copy = original;
  MemorySettingsStore assigned;
  assigned.setInt("PCREDIT", 5);
  // The target already holds a value of its own, so assignment has to replace contents, not just
  // fill an empty store.
  assigned = original;
  copy.setInt("PCREDIT", 2);
  assigned.setInt("PCREDIT", 3);
  EXPECT_EQ(original.getInt("PCREDIT", 0), 1);
  EXPECT_EQ(copy.getInt("PCREDIT", 0), 2);
  EXPECT_EQ(assigned.getInt("PCREDIT", 0), 3);
}

TEST(SeededRandom, SameSeedSameStreamAndStreamsDiffer) {
  SeededRandom a(42), b(42), c(SeededRandom::streamSeed(42, 1));
  int same = 0;
  for (int i = 0; i < 1000; ++i) {
    const auto x = a.next();
    EXPECT_EQ(x, b.next());
    same += x == c.next();
  }
  EXPECT_EQ(same, 0);
}

TEST(SeededRandom, FillRangeDrawsWhatSingleDrawsWould) {
  SeededRandom one(3), many(3);
  std::array<std::int32_t, 40> filled{};
  many.fillRange(filled, 0, 171);
  for (const std::int32_t value : filled) EXPECT_EQ(value, one.range(0, 171));
  // Equal next values show that the fill used up as many draws as the 40 single calls.
  EXPECT_EQ(many.next(), one.next());
}

TEST(SeededRandom, RestoredSnapshotReplaysTheStreamAndTheZeroStateIsRefused) {
  SeededRandom original(11);
  original.range(0, 100);
  const RandomSnapshot taken = original.snapshot();
  std::array<std::int32_t, 50> expected{};
  original.fillRange(expected, 0, 1000);
  const float expectedReal = original.rangeReal(0, 1);

  // A different seed, so that matching values can come only from the restored snapshot.
  SeededRandom other(99);
  ASSERT_TRUE(other.restore(taken));
  for (const std::int32_t value : expected) EXPECT_EQ(other.range(0, 1000), value);
  EXPECT_EQ(other.rangeReal(0, 1), expectedReal);

  // Equal snapshots mean both generators stand at the same point, so their next draws must agree.
  // If the snapshots differ, 0 stands in and the comparison below is expected to fail.
  const std::uint64_t next = other.snapshot() == original.snapshot() ? other.next() : 0;
  EXPECT_FALSE(other.restore(RandomSnapshot{}));
  EXPECT_EQ(original.next(), next);  // the refused state changed nothing
}

TEST(SeededRandom, BoundedDrawsStayInRangeAndAreUniform) {
  SeededRandom rng(7);
  constexpr int kDraws = 600000;
  std::array<int, 6> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const int v = rng.range(-2, 4);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 4);
    // Values run from -2 to 3, since the upper bound is excluded, so adding 2 gives the indexes 0
    // to 5.
    ++counts[v + 2];
  }
  // Each face expects 100000; five standard deviations is about 1450.
  for (int n : counts) EXPECT_NEAR(n, kDraws / 6, 1500);
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(rng.range(5, 5), 5);
  EXPECT_EQ(rng.range(5, 3), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = rng.rangeReal(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(ScriptedRandom, ReturnsTheQueueInOrderAndFailsLoudly) {
  ScriptedRandom rng{3, 0};
  EXPECT_EQ(rng.range(0, 10), 3);
  EXPECT_THROW(rng.range(1, 10), std::logic_error);  // 0 is outside [1, 10)
  // The 0 refused above stayed in the queue and is served now. Failed draws are not counted, hence
  // 2 below.
  EXPECT_EQ(rng.range(0, 1), 0);
  EXPECT_THROW(rng.range(0, 10), std::logic_error);  // dry
  EXPECT_EQ(rng.drawsMade(), 2);
  rng.pushReal(0.5f);
  EXPECT_FLOAT_EQ(rng.rangeReal(0.0f, 1.0f), 0.5f);
}

TEST(ManualClock, UtcDoesNotDependOnTheTimeZone) {
  using namespace std::chrono;
  ManualClock clock(sys_seconds{seconds{1'000'000}}, hours{-3});
  EXPECT_EQ(clock.now().toUtc(), sys_seconds{seconds{1'000'000}});
  clock.setUtcOffset(hours{9});
  clock.advance(seconds{60});
  EXPECT_EQ(clock.now().toUtc(), sys_seconds{seconds{1'000'060}});
  // Local time is UTC plus the offset: 1,000,060 + 32,400 = 1,032,460 seconds.
  EXPECT_EQ(clock.now().local.time_since_epoch(), seconds{1'000'060 + 9 * 3600});
}

TEST(StreamLog, AppendsAndSetsALargeFileAside) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "stream_log_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "game.log").string();
  { StreamLog(path, 64).line("first run"); }
  { StreamLog(path, 64).line("second run"); }
  // The two lines take 10 + 11 = 21 bytes, below the limit of 64, so the second log appended.
  EXPECT_EQ(readAll(path), "first run\nsecond run\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".old"));

  // Another 101 bytes bring the file to 122, past the limit, so the next log to open moves it
  // aside.
  std::ofstream(path, std::ios::app) << std::string(100, 'x') << '\n';
  { StreamLog(path, 64).line("third run"); }
  EXPECT_EQ(readAll(path), "third run\n");
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(readAll(path + ".old").rfind("first run\nsecond run\n", 0), 0u);
}
