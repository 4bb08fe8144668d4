// The spin history's rows: a record read back as written, and a row that is not whole
// or holds what no spin can left out of the history with one log line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <random>

#include "engine/slot.h"
#include "engine/spin_history.h"
#include "forcing_random.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace engine {
namespace {

// Checks how a spin's record becomes a stored row and comes back. spinRecordText writes the row
// and parseSpinRecord reads it, giving an empty optional for a row it refuses; the later tests put
// rows into a memory store and let readSpinHistory or a Slot find them there. The fixed record
// made here feeds several of the tests, so its fields have to agree: stake 50 is 25 lines times
// bet 2, jackpot level 2 comes with a payout, and the steps belong to a spin that entered a round.
// The stored row spelled out further down holds the same figures and must change with it.
SpinRecord aRound() {
  SpinRecord r;
  r.number = 17;
  r.time = 1'700'000'123;
  r.lines = 25;
  r.bet = 2;
  r.stake = 50;
  r.icons = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 9, 9, 0, 1};
  r.lineMask = (1u << 2) | (1u << 24);
  r.cellMask = 0b111 << 10;
  r.linePrize = 120;
  r.jackpotLevel = 2;
  r.jackpotPrize = 100'004;
  r.round = SlotState::BONUS2;
  r.multiplier = 3;
  r.steps = {{SlotState::BONUS2, 2, 4, 0}, {SlotState::BONUS3, 4, 1, 900}};
  r.creditBefore = 9'000;
  r.creditAfter = 110'074;
  return r;
}

// The comparison is between an optional and a record, so a refused row fails here just as a
// changed field does. The second record covers a step with pick 0 and one with value -1, and its
// round prize is the sum over the steps: 600 + 0.
TEST(SpinRecord, ReadsBackAsWritten) {
  const SpinRecord r = aRound();
  EXPECT_EQ(parseSpinRecord(spinRecordText(r)), r);
  SpinRecord sun = aRound();
  sun.round = SlotState::BONUS1;
  sun.steps = {{SlotState::BONUS1, 0, 100, 600}, {SlotState::BONUS1, 5, -1, 0}};  // the sun that ends the round
  EXPECT_EQ(parseSpinRecord(spinRecordText(sun)), sun);
  EXPECT_EQ(sun.roundPrize(), 600u);
}

// Rows as they were written before the writer went straight to text: a JSON document of
// maps, dumped. Kept here only as the reference the stored rows must stay equal to.
std::string rowAsDocumentDumped(const SpinRecord& r) {
  using nlohmann::json;
  // Starts as an array and not as a null value, so a record without steps dumps "steps":[] and not
  // null.
  json steps = json::array();
  for (const RoundStep& s : r.steps) {
    // A braced list of pairs that start with a string becomes a JSON object, so a step is stored
    // under named keys.
    steps.push_back({{"round", static_cast<int>(s.round)}, {"pick", s.pick}, {"value", s.value}, {"prize", s.prize}});
  }
  // The order of the fields here does not reach the text: nlohmann::json keeps an object's keys
  // sorted, so the dump starts with badLuckPrize and ends with time. The writer under test has to
  // give the same order.
  const json row = {
      {"number", r.number},
      {"time", r.time},
      {"lines", r.lines},
      {"bet", r.bet},
      {"stake", r.stake},
      {"icons", r.icons},
      {"lineMask", r.lineMask},
      {"cellMask", r.cellMask},
      {"linePrize", r.linePrize},
      {"jackpotLevel", r.jackpotLevel},
      {"jackpotPrize", r.jackpotPrize},
      {"senaPrize", r.senaPrize},
      {"badLuckPrize", r.badLuckPrize},
      {"round", static_cast<int>(r.round)},
      {"multiplier", r.multiplier},
      {"steps", steps},
      {"creditBefore", r.creditBefore},
      {"creditAfter", r.creditAfter},
  };
  return row.dump();
}

// Records a spin can leave, each field drawn at its bottom, its top or anywhere between.
std::vector<SpinRecord> sampleRecords(std::size_t count) {
  // A fixed seed, so the generator starts from the same state in each run and a failing record can
  // be met again.
  std::mt19937_64 gen(2027);
  // Two of the four remainders go to the bounds, so about a quarter of the draws give the bottom
  // and a quarter the top; the rest are uniform over the range, both ends included.
  const auto pick = [&gen](std::int64_t low, std::int64_t high) {
    switch (gen() % 4) {
      case 0:
        return low;
      case 1:
        return high;
      default:
        return std::uniform_int_distribution<std::int64_t>(low, high)(gen);
    }
  };
  constexpr std::int64_t kU32 = 0xFFFFFFFFll;
  std::vector<SpinRecord> records;
  for (std::size_t i = 0; i < count; ++i) {
    SpinRecord r;
    r.number = pick(1, std::numeric_limits<std::int64_t>::max());
    r.time = static_cast<std::uint32_t>(pick(0, kU32));
    r.lines = static_cast<std::uint16_t>(pick(1, kMaxLines));
    r.bet = static_cast<std::uint16_t>(pick(1, kMaxBet));
    // Derived and not drawn: the reader refuses a stake that is not lines times bet. 25 lines at
    // bet 10 give 250.
    r.stake = std::uint32_t{r.lines} * r.bet;
    for (auto& icon : r.icons) icon = static_cast<std::uint8_t>(pick(0, 9));
    // One bit for a line, so the top is the mask with the lowest kMaxLines bits set; the next bit
    // up would name a line that does not exist. The cell mask below is bounded by kCells in the
    // same way.
    r.lineMask = static_cast<std::uint32_t>(pick(0, (1 << kMaxLines) - 1));
    r.cellMask = static_cast<std::uint32_t>(pick(0, (1 << kCells) - 1));
    r.linePrize = static_cast<std::uint32_t>(pick(0, kU32));
    r.jackpotLevel = static_cast<std::uint16_t>(pick(0, 3));
    // Level and payout go together: no level draws no payout, and a level draws at least 1,
    // because a level with a payout of 0 is refused.
    r.jackpotPrize = r.jackpotLevel == 0 ? 0 : static_cast<std::uint32_t>(pick(1, kU32));
    r.senaPrize = static_cast<std::uint32_t>(pick(0, kU32));
    r.badLuckPrize = static_cast<std::uint32_t>(pick(0, kU32));
    r.round = static_cast<SlotState>(pick(0, 6));
    r.multiplier = static_cast<std::uint16_t>(pick(0, 0xFFFF));
    // A spin that stayed in BET entered no round and may carry no steps. Any other state may have
    // none yet, up to kBonusSteps.
    const auto steps = r.round == SlotState::BET ? 0 : pick(0, kBonusSteps);
    for (std::int64_t s = 0; s < steps; ++s) {
      // The state is drawn from 1, as a step of no round is refused, and need not equal the
      // record's own round. Picks stop at 11 because 12 is refused. Values in a braced list are
      // evaluated from left to right, so the draws keep their order.
      r.steps.push_back({static_cast<SlotState>(pick(1, 6)), static_cast<std::int32_t>(pick(-1, 11)),
                         static_cast<std::int32_t>(pick(-1, 1'000'000)), static_cast<std::uint32_t>(pick(0, kU32))});
    }
    r.creditBefore = static_cast<std::uint32_t>(pick(0, kU32));
    r.creditAfter = static_cast<std::uint32_t>(pick(0, kU32));
    records.push_back(r);
  }
  return records;
}

TEST(SpinRecord, RowsAreWrittenByteForByteAsTheDocumentWroteThemAndReadBack) {
  std::vector<SpinRecord> records = sampleRecords(2000);
  SpinRecord widest;  // every figure at its widest, and the most steps
  widest.number = std::numeric_limits<std::int64_t>::max();
  widest.time = widest.linePrize = widest.jackpotPrize = widest.senaPrize = widest.badLuckPrize = 0xFFFFFFFFu;
  widest.creditBefore = widest.creditAfter = 0xFFFFFFFFu;
  widest.lines = 25;
  widest.bet = 10;
  widest.stake = 250;
  widest.icons.fill(9);
  widest.lineMask = (1u << kMaxLines) - 1;
  widest.cellMask = (1u << kCells) - 1;
  widest.jackpotLevel = 3;
  widest.round = SlotState::BONUS6;
  widest.multiplier = 0xFFFF;
  widest.steps.assign(kBonusSteps, {SlotState::BONUS6, -1, -1, 0xFFFFFFFFu});
  records.push_back(widest);
  // Both directions are checked against the reference text: the writer must give it exactly, and
  // the reader must turn it back into the same record. The assertions end the test at the first
  // record that differs.
  for (const SpinRecord& r : records) {
    const std::string before = rowAsDocumentDumped(r);
    ASSERT_EQ(spinRecordText(r), before);
    ASSERT_EQ(parseSpinRecord(before), r) << before;
  }
  // A row as a saved game of an earlier build holds it.
  const std::string stored =
      R"({"badLuckPrize":0,"bet":2,"cellMask":7168,"creditAfter":110074,"creditBefore":9000,)"
      R"("icons":[9,8,7,6,5,4,3,2,1,0,9,9,9,0,1],"jackpotLevel":2,"jackpotPrize":100004,"lineMask":16777220,)"
      R"("linePrize":120,"lines":25,"multiplier":3,"number":17,"round":2,"senaPrize":0,"stake":50,)"
      R"("steps":[{"pick":2,"prize":0,"round":2,"value":4},{"pick":4,"prize":900,"round":3,"value":1}],)"
      R"("time":1700000123})";
  EXPECT_EQ(parseSpinRecord(stored), aRound());
  EXPECT_EQ(spinRecordText(aRound()), stored);
}

TEST(SpinRecord, ARowThatIsNotWholeOrHoldsWhatNoSpinCanIsRefused) {
  const nlohmann::json good = nlohmann::json::parse(spinRecordText(aRound()));
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
  };
  // The cases cover a missing or mistyped field, a figure out of its range, and fields that
  // contradict one another, such as stake 49 against 25 * 2 = 50. The last credit is 2^32, one
  // past the top of 32 bits; cut down to 32 bits it would pass as 0.
  const Case cases[] = {
      {"a missing field", [](nlohmann::json& j) { j.erase("creditAfter"); }},
      {"a figure that is text", [](nlohmann::json& j) { j["bet"] = "2"; }},
      {"a negative prize", [](nlohmann::json& j) { j["linePrize"] = -1; }},
      {"a bet above the top", [](nlohmann::json& j) { j["bet"] = 11; }},
      {"a stake that is not lines times bet", [](nlohmann::json& j) { j["stake"] = 49; }},
      {"an icon that does not exist", [](nlohmann::json& j) { j["icons"][3] = 10; }},
      {"fourteen icons", [](nlohmann::json& j) { j["icons"].erase(0); }},
      {"a line that does not exist", [](nlohmann::json& j) { j["lineMask"] = 1u << 25; }},
      {"a jackpot level without its payout", [](nlohmann::json& j) { j["jackpotPrize"] = 0; }},
      {"steps of a spin that entered no round", [](nlohmann::json& j) { j["round"] = 0; }},
      {"a step of no round", [](nlohmann::json& j) { j["steps"][0]["round"] = 0; }},
      {"a step picking past the last sun", [](nlohmann::json& j) { j["steps"][0]["pick"] = 12; }},
      {"a credit beyond 32 bits", [](nlohmann::json& j) { j["creditBefore"] = 4'294'967'296ll; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so the damage of one does not carry over into the next.
    nlohmann::json row = good;
    c.spoil(row);
    EXPECT_FALSE(parseSpinRecord(row.dump())) << c.name;
  }
  const std::string text = good.dump();
  // Texts that fail before any field is looked at: half a document, nothing at all, and valid JSON
  // that is an array and not an object.
  EXPECT_FALSE(parseSpinRecord(text.substr(0, text.size() / 2))) << "a row cut short";
  EXPECT_FALSE(parseSpinRecord("")) << "an empty row";
  EXPECT_FALSE(parseSpinRecord("[1, 2, 3]")) << "a row of another shape";
}

TEST(SpinHistory, RowsThatCannotBeReadAreLeftOutAndCountedInOneLogLine) {
  platform::MemorySettingsStore store;
  const std::string good = spinRecordText(aRound());
  const platform::HistoryRow rows[] = {
      {17, good},
      {18, "not a spin"},
      {19, good},
      {20, good.substr(0, 40)},
  };
  // No settings go along with these writes; the row alone is stored.
  for (const platform::HistoryRow& row : rows) ASSERT_TRUE(store.write({}, &row));
  platform::CaptureLog log;
  // Rows 18, 19 and 20 are left out, which makes the 3 in the log line. Comparing the whole list
  // of lines below also shows that nothing else was logged.
  const std::vector<SpinRecord> history = readSpinHistory(store, log);
  // Row 19 holds spin 17's text: a row is read only under its own number.
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].number, 17);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Spin history: 3 rows that cannot be read left out"});
}

// The saved row of the last spin, read back.
SpinRecord savedLast(const platform::MemorySettingsStore& store) {
  // Needs at least one stored row, since front() of an empty history is undefined. A row that is
  // refused gives a default record, so the caller's comparisons fail and the test goes on.
  const std::optional<SpinRecord> parsed = parseSpinRecord(store.history().front().text);
  return parsed ? *parsed : SpinRecord{};
}

TEST(SpinHistory, ARoundsPicksCompleteItsSpinsRowEachInItsOwnSaveAcrossARestart) {
  platform::MemorySettingsStore store;
  platform::ManualClock clock;
  platform::CaptureLog log;
  std::uint32_t creditAfterTwoPicks = 0;
  {
    // The inner scope ends the first Slot before the second is made. What the second one knows of
    // the round comes from the store.
    test_support::ForcingRandom random(3);
    Slot slot(store, random, clock, log);
    slot.init();
    // Set before play() so that this spin leads into BONUS1, which the assertion on the state
    // confirms.
    slot.setDebugState(SlotState::BONUS1, false);
    ASSERT_EQ(slot.play(), 0);
    ASSERT_EQ(slot.getState(), SlotState::BONUS1);
    random.force({0, 1});  // the first two suns hold 10 and 20: the round goes on
    // The row is already saved by the spin itself, with its round and no steps; the picks then add
    // to it.
    SpinRecord row = savedLast(store);
    EXPECT_EQ(row.number, 1);
    EXPECT_EQ(row.round, SlotState::BONUS1);
    EXPECT_TRUE(row.steps.empty());
    for (std::uint32_t pick = 0; pick < 2; ++pick) {
      // Taken just before the pick, so the comparison counts the saves of that pick alone: exactly
      // one.
      const int writes = store.writes();
      ASSERT_EQ(slot.bonus1Pick(pick), 0);
      EXPECT_EQ(store.writes(), writes + 1) << "the step goes in the pick's own save";
      row = savedLast(store);
      ASSERT_EQ(row.steps.size(), pick + 1);
      EXPECT_EQ(row.steps.back().pick, static_cast<std::int32_t>(pick));
      EXPECT_EQ(row.creditAfter, slot.getCredit());
    }
    creditAfterTwoPicks = slot.getCredit();
    ASSERT_EQ(slot.getState(), SlotState::BONUS1) << "two good suns leave the round under way";
  }
  // The next launch resumes the round and goes on completing the same row.
  platform::SeededRandom random(4);
  Slot slot(store, random, clock, log);
  slot.init();
  ASSERT_EQ(slot.getState(), SlotState::BONUS1);
  ASSERT_TRUE(slot.lastSpin());
  EXPECT_EQ(slot.lastSpin()->steps.size(), 2u);
  slot.resumeSavedRound();
  // Picks 0 and 1 were used before the restart, so the round goes on at 2. The loop counts on
  // until the round ends, which leaves pick equal to the number of steps: ending on pick 2 leaves
  // 3.
  std::uint32_t pick = 2;
  while (slot.getState() == SlotState::BONUS1) ASSERT_EQ(slot.bonus1Pick(pick++), 0);
  const SpinRecord row = savedLast(store);
  EXPECT_EQ(row.number, 1);
  EXPECT_EQ(row.steps.size(), pick);
  EXPECT_EQ(row.creditAfter, slot.getCredit());
  // The credit may grow after the restart only by the prizes of the later steps. Paying the first
  // two again on resuming would break this equality.
  EXPECT_EQ(row.creditAfter - creditAfterTwoPicks, row.roundPrize() - row.steps[0].prize - row.steps[1].prize);
  // One row under number 1 shows that the picks rewrote the spin's row and added none, and that
  // resuming did not count as a spin.
  EXPECT_EQ(store.history().size(), 1u);
  EXPECT_EQ(slot.spinNumber(), 1);
}

TEST(SpinHistory, ASpinCountThatNoGameCanHoldCountsFromTheNewestRowWithOneLogLine) {
  platform::MemorySettingsStore store;
  SpinRecord newest = aRound();
  newest.number = 40;
  const platform::HistoryRow row{40, spinRecordText(newest)};
  // -1 and 4294967295 are the same 32 bits, read as signed or as unsigned; the log line gives the
  // unsigned reading.
  const platform::Setting broken{kSpinNumberKey, -1};  // 4294967295 as stored
  ASSERT_TRUE(store.write({&broken, 1}, &row));
  platform::ManualClock clock;
  platform::CaptureLog log;
  platform::SeededRandom random(1);
  Slot slot(store, random, clock, log);
  slot.init();
  EXPECT_EQ(slot.spinNumber(), 40);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("x.spin.number holds 4294967295,"), std::string::npos) << log.lines()[0];
  // The next spin counts on from the row's 40, and its save replaces the broken setting with 41.
  ASSERT_EQ(slot.play(), 0);
  EXPECT_EQ(slot.spinNumber(), 41);
  EXPECT_EQ(store.getInt(kSpinNumberKey, 0), 41);
}

}  // namespace
}  // namespace engine
