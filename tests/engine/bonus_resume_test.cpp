// A bonus round survives a restart: a new engine on the same store picks the round up
// where the last save left it and pays what the round would have paid without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bonus_record.h"
#include "engine/slot.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace engine {
namespace {

// One run of the game: an engine on its own stream over a store that outlives it.
struct GameRun {
  // init() runs here, so building a GameRun is itself the restart: when the constructor returns,
  // the engine has read whatever round the store holds. The store comes by reference and must
  // outlive the run.
  GameRun(platform::SettingsStore& store, std::uint64_t seed) : random(seed), slot(store, random, clock, log) {
    slot.init();
  }
  platform::SeededRandom random;
  platform::ManualClock clock;
  platform::CaptureLog log;
  // Built from the three members above it. Members are initialised in declaration order, so slot
  // must stay last.
  Slot slot;
};

// The player's next move in a round: the sun after the last one opened, frog 3, then frog 2.
void pickOnce(Slot& slot) {
  const auto& values = slot.getBonusValues();
  switch (slot.getState()) {
    case SlotState::BONUS1: {
      // An opened sun holds a non-zero value, a prize or the bad sun's -1, so the first 0 marks
      // the next closed sun: values 10, 100, 0 give position 2. The scan has no bound of its own;
      // it ends because the eleventh pick closes the round, so a running one has at most ten suns
      // open.
      std::uint32_t pos = 0;
      while (values[pos] != 0) ++pos;
      ASSERT_EQ(slot.bonus1Pick(pos), 0);
      break;
    }
    case SlotState::BONUS2:
      ASSERT_EQ(slot.bonus2Pick(2), 0);
      break;
    case SlotState::BONUS3:
      ASSERT_EQ(slot.bonus3Pick(1), 0);
      break;
    case SlotState::BONUS4:
      ASSERT_EQ(slot.bonus4Pick(), 0);
      break;
    case SlotState::BONUS5:
      ASSERT_EQ(slot.bonus5Pick(), 0);
      break;
    case SlotState::BONUS6:
      ASSERT_EQ(slot.bonus6Pick(), 0);
      break;
    case SlotState::BET:
      break;
  }
}

// Bet 3, a spin forced into `round`, then `picks` moves (all of them when nullopt).
void playInto(Slot& slot, SlotState round, std::optional<int> picks) {
  // A new engine on an empty store bets 1, so two steps give 3. A bet other than 1 lets the
  // restart checks tell a restored bet from the starting one.
  slot.betUp();
  slot.betUp();
  slot.setDebugState(round, false);
  ASSERT_EQ(slot.play(), 0);
  ASSERT_EQ(slot.getState(), round);
  // A round that ends sooner than asked stops the loop and leaves the slot in BET, which the
  // restart test reads as no round left to interrupt. With picks at 0 the round stays as the spin
  // opened it.
  for (int i = 0; slot.getState() != SlotState::BET && (!picks || i < *picks); ++i) pickOnce(slot);
}

struct ResumeCase {
  SlotState round;
  std::uint64_t seed;
  std::optional<SlotState>
      reaches;  // a state the round must pass through: the case plays the first seed from `seed` on that does

  friend void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << slotStateName(c.round) << " from seed " << c.seed;
  }
};

// Whether a round played on `seed` passes through `state` after its first pick.
bool reachesAfterAPick(const ResumeCase& c, std::uint64_t seed) {
  platform::MemorySettingsStore store;
  GameRun run(store, seed);
  playInto(run.slot, c.round, 1);
  return run.slot.getState() == *c.reaches;
}

class BonusResume : public ::testing::TestWithParam<ResumeCase> {};

// Plays the round once without a break to learn the expected credit, then again from the same seed
// for each restart point: 0 picks, 1 pick and so on. A frog round that opens the follow-on is
// interrupted after 0 and 1 picks, and the attempt with 2 finds it over and ends the loop.
TEST_P(BonusResume, EveryRestartPointPaysWhatTheUninterruptedRoundPays) {
  ResumeCase c = GetParam();
  // Tries up to 200 seeds. If none fits, the case runs on start + 200, and the check on reached at
  // the end fails unless that seed happens to get there.
  if (c.reaches) {
    while (c.seed < GetParam().seed + 200 && !reachesAfterAPick(c, c.seed)) ++c.seed;
  }
  platform::MemorySettingsStore reference;
  GameRun whole(reference, c.seed);
  playInto(whole.slot, c.round, std::nullopt);
  const std::uint32_t paid = whole.slot.getCredit();

  // Starts true when the case names no state. That also keeps *c.reaches below from being
  // evaluated on an empty optional, since || stops at the first true.
  bool reached = !c.reaches;
  for (int picks = 0;; ++picks) {
    SCOPED_TRACE("restart after " + std::to_string(picks) + " picks");
    platform::MemorySettingsStore store;
    std::optional<GameRun> before(std::in_place, store, c.seed);
    playInto(before->slot, c.round, picks);
    const SlotState left = before->slot.getState();
    if (left == SlotState::BET) break;
    reached = reached || left == *c.reaches;
    const SlotData& was = before->slot.getData();
    // These are copies because before.reset() ends the engine they come from; was must not be read
    // after it.
    const std::uint32_t bet = was.bet, lines = was.lines, prize = was.bonusPrize;
    const auto values = was.bonusValues;
    before.reset();

    // With another seed, the payout can be relied on to match only if the round's own random
    // stream comes back from the store too. The same seed could hide a lost stream.
    GameRun after(store, c.seed + 1000);  // another stream, and the start's own draws on it
    EXPECT_EQ(after.slot.getState(), left);
    EXPECT_EQ(after.slot.getBet(), bet);
    EXPECT_EQ(after.slot.getLines(), lines);
    EXPECT_EQ(after.slot.getBonusPrize(), prize);
    EXPECT_EQ(after.slot.getBonusValues(), values);
    // The checks above ran before this call, so init() alone has already restored state, bet,
    // lines, prize and values. This call reports the resumed round and returns true one time.
    ASSERT_TRUE(after.slot.resumeSavedRound());
    EXPECT_FALSE(after.slot.resumeSavedRound());  // once
    EXPECT_TRUE(
        after.log.contains("Resumed bonus round " + std::to_string(static_cast<int>(left)) + " after a restart"));
    while (after.slot.getState() != SlotState::BET) pickOnce(after.slot);
    // The credit includes the spin and the picks from before the restart, so a prize paid twice or
    // lost would show here.
    EXPECT_EQ(after.slot.getCredit(), paid);
    EXPECT_EQ(store.getInt("PCREDIT", 0), static_cast<std::int32_t>(paid));
    for (const std::string_view key : kBonusRecordKeys) EXPECT_EQ(store.getInt(key, 0), 0) << key;
  }
  EXPECT_TRUE(reached) << "no restart fell in the state the case is for";
}

INSTANTIATE_TEST_SUITE_P(EachRound, BonusResume,
                         ::testing::Values(ResumeCase{SlotState::BONUS1, 1, std::nullopt},
                                           ResumeCase{SlotState::BONUS1, 2, std::nullopt},
                                           ResumeCase{SlotState::BONUS2, 1, std::nullopt},
                                           ResumeCase{SlotState::BONUS2, 1, SlotState::BONUS3},
                                           ResumeCase{SlotState::BONUS2, 100, SlotState::BONUS3},
                                           ResumeCase{SlotState::BONUS4, 1, std::nullopt},
                                           ResumeCase{SlotState::BONUS5, 1, std::nullopt},
                                           ResumeCase{SlotState::BONUS6, 1, std::nullopt}));

// The inner scope destroys the first engine before the second starts. The second bets 1, not the 3
// of the finished round, since no round is left to restore a bet from.
TEST(BonusResume, ARoundEndedBeforeTheRestartIsNotResumed) {
  platform::MemorySettingsStore store;
  {
    GameRun first(store, 5);
    playInto(first.slot, SlotState::BONUS4, std::nullopt);
  }
  GameRun second(store, 5);
  EXPECT_EQ(second.slot.getState(), SlotState::BET);
  EXPECT_EQ(second.slot.getBet(), 1u);
  EXPECT_FALSE(second.slot.resumeSavedRound());
}

TEST(BonusResume, ARoundInAStoreWithoutASavedGameIsNotLoadedAndTheFirstSaveClearsIt) {
  platform::MemorySettingsStore store;
  // Only round keys are stored, without the PFLAGS and PCREDIT that the damaged-record test writes
  // to have a saved game.
  store.setInt("x.round.state", 4);
  store.setInt("x.round.bet", 2);
  store.setInt("x.round.lines", 25);
  {
    GameRun first(store, 8);
    EXPECT_EQ(first.slot.getState(), SlotState::BET);
    ASSERT_EQ(first.slot.play(), 0);
    ASSERT_EQ(first.slot.getState(), SlotState::BET) << "the seed's first spin enters no round";
  }
  // The fallback of -1 tells a key written as 0 from one that is absent.
  EXPECT_EQ(store.getInt("x.round.state", -1), 0);
  GameRun second(store, 8);
  EXPECT_EQ(second.slot.getState(), SlotState::BET);
}

TEST(BonusResume, AGameThatNeverEntersARoundWritesNoneOfItsKeys) {
  platform::MemorySettingsStore store;
  GameRun run(store, 3);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(run.slot.play(), 0);
    ASSERT_EQ(run.slot.getState(), SlotState::BET) << "the seed's first 20 spins enter no round";
  }
  for (const std::string_view key : kBonusRecordKeys) EXPECT_FALSE(store.contains(key)) << key;
}

// A store that has lost some keys: they read as never written.
class LosingStore final : public platform::SettingsStore {
 public:
  LosingStore(platform::SettingsStore& inner, std::vector<std::string> lost) : inner_(inner), lost_(std::move(lost)) {}
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override {
    return std::find(lost_.begin(), lost_.end(), key) != lost_.end() ? fallback : inner_.getInt(key, fallback);
  }
  // Writes pass through unfiltered, lost keys included, but reading such a key still gives the
  // fallback: the loss lasts as long as this wrapper.
  bool write(std::span<const platform::Setting> batch, const platform::HistoryRow* row) override {
    return inner_.write(batch, row);
  }
  std::vector<platform::HistoryRow> history() const override { return inner_.history(); }

 private:
  platform::SettingsStore& inner_;
  std::vector<std::string> lost_;
};

std::vector<std::string> randomKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 8; ++i) keys.push_back("x.round.random" + std::to_string(i));
  return keys;
}

// A record that lost its state, or its random stream, says so in one line, with what became
// of the round; a round that resumes plays on to its end.
TEST(BonusResume, AnIncompleteRecordSaysWhatIsMissingAndWhatBecameOfTheRound) {
  struct Case {
    const char* what;
    std::vector<std::string> lost;
    bool zeroRandom;
    bool resumes;
    std::string line;
  };
  const std::string newStream = "The saved bonus round resumes on a new random stream: ";
  // A missing state drops the round, while a missing stream costs only the original draws and the
  // round resumes. Eight missing words and eight zeros share one message, whereas a single missing
  // word is named by itself.
  const Case cases[] = {
      {"state deleted", {"x.round.state"}, false, false, "The saved bonus round is dropped: x.round.state is missing"},
      {"stream deleted", randomKeys(), false, true,
       newStream + "x.round.random0 .. x.round.random7 are missing or all 0"},
      {"stream zeroed", {}, true, true, newStream + "x.round.random0 .. x.round.random7 are missing or all 0"},
      {"one word of the stream deleted", {"x.round.random3"}, false, true, newStream + "x.round.random3 is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemorySettingsStore saved;
    {
      GameRun before(saved, 4);
      playInto(before.slot, SlotState::BONUS1, 2);
      ASSERT_EQ(before.slot.getState(), SlotState::BONUS1);
    }
    if (c.zeroRandom) {
      for (const std::string& key : randomKeys()) saved.setInt(key, 0);
    }
    LosingStore store(saved, c.lost);
    GameRun after(store, 1004);
    // Compared as a whole list, so an extra line fails. This must come before resumeSavedRound()
    // below, which logs a line of its own when a round resumes.
    EXPECT_EQ(after.log.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(after.slot.getState(), c.resumes ? SlotState::BONUS1 : SlotState::BET);
    EXPECT_EQ(after.slot.getCredit(), saved.getInt("PCREDIT", 0) + 0u);
    EXPECT_EQ(after.slot.resumeSavedRound(), c.resumes);
    while (after.slot.getState() != SlotState::BET) pickOnce(after.slot);
  }
}

struct DamagedCase {
  // Also the last part of the generated test's name, so it must be unique in the table and free of
  // spaces and punctuation.
  const char* what;
  std::vector<std::pair<std::string_view, std::int32_t>> stored;
  const char* line;  // nullptr: no round and nothing logged

  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }
};

class DamagedBonusRecord : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBonusRecord, IsDroppedWithOneLineAndTheGamePlaysOnInBet) {
  const DamagedCase& c = GetParam();
  platform::MemorySettingsStore store;
  store.setInt("PFLAGS", 1);
  store.setInt("PCREDIT", 777);
  const std::vector<std::pair<std::string_view, std::int32_t>> sound = {
      {"x.round.state", 1}, {"x.round.bet", 2}, {"x.round.lines", 25}, {"x.round.multiplier", 3}};
  for (const auto& [key, value] : sound) store.setInt(key, value);
  for (const auto& [key, value] : c.stored) store.setInt(key, value);

  GameRun run(store, 1);
  EXPECT_EQ(run.slot.getState(), SlotState::BET);
  // The record's bet of 2 must not leak through when its round is dropped.
  EXPECT_EQ(run.slot.getBet(), 1u);
  EXPECT_EQ(run.slot.getCredit(), 777u);
  EXPECT_FALSE(run.slot.resumeSavedRound());
  if (c.line) {
    ASSERT_EQ(run.log.lines().size(), 1u);
    EXPECT_EQ(run.log.lines()[0], c.line);
  } else {
    EXPECT_TRUE(run.log.lines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedBonusRecord,
    ::testing::Values(
        DamagedCase{"NoState", {{"x.round.state", 0}}, nullptr},
        DamagedCase{"StateBeyondTheRounds",
                    {{"x.round.state", 7}},
                    "The saved bonus round is dropped: x.round.state holds 7, which no round can hold"},
        DamagedCase{"NegativeState",
                    {{"x.round.state", -1}},
                    "The saved bonus round is dropped: x.round.state holds -1, which no round can hold"},
        DamagedCase{"BetZero",
                    {{"x.round.bet", 0}},
                    "The saved bonus round is dropped: x.round.bet holds 0, which no round can hold"},
        DamagedCase{"BetEleven",
                    {{"x.round.bet", 11}},
                    "The saved bonus round is dropped: x.round.bet holds 11, which no round can hold"},
        DamagedCase{"LinesTwentySix",
                    {{"x.round.lines", 26}},
                    "The saved bonus round is dropped: x.round.lines holds 26, which no round can hold"},
        DamagedCase{"MultiplierBeyondSixteenBits",
                    {{"x.round.multiplier", 65536}},
                    "The saved bonus round is dropped: x.round.multiplier holds 65536, which no round can hold"},
        DamagedCase{"SunValueNoSunHolds",
                    {{"x.round.value4", 30}},
                    "The saved bonus round is dropped: x.round.value4 holds 30, which no round can hold"},
        DamagedCase{"BadSunInARoundStillRunning",
                    {{"x.round.value0", -1}},
                    "The saved bonus round is dropped: x.round.value0 holds -1, which no round can hold"},
        DamagedCase{"ElevenGoodSuns",
                    {{"x.round.value0", 10},
                     {"x.round.value1", 10},
                     {"x.round.value2", 10},
                     {"x.round.value3", 10},
                     {"x.round.value4", 10},
                     {"x.round.value5", 10},
                     {"x.round.value6", 10},
                     {"x.round.value7", 10},
                     {"x.round.value8", 10},
                     {"x.round.value9", 10},
                     {"x.round.value10", 10}},
                    "The saved bonus round is dropped: x.round.value10 holds 10, which no round can hold"},
        DamagedCase{"FrogClassFive",
                    {{"x.round.state", 3}, {"x.round.value2", 5}},
                    "The saved bonus round is dropped: x.round.value2 holds 5, which no round can hold"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace engine
