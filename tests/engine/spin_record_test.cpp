// The spin history's rows: a record read back as written, and a row that is not whole
// or holds what no spin can left out of the history with one log line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/slot.h"
#include "engine/spin_history.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace engine {
namespace {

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

TEST(SpinRecord, ReadsBackAsWritten) {
  const SpinRecord r = aRound();
  EXPECT_EQ(parseSpinRecord(spinRecordText(r)), r);
  SpinRecord sun = aRound();
  sun.round = SlotState::BONUS1;
  sun.steps = {{SlotState::BONUS1, 0, 100, 600}, {SlotState::BONUS1, 5, -1, 0}};  // the sun that ends the round
  EXPECT_EQ(parseSpinRecord(spinRecordText(sun)), sun);
  EXPECT_EQ(sun.roundPrize(), 600u);
}

TEST(SpinRecord, ARowThatIsNotWholeOrHoldsWhatNoSpinCanIsRefused) {
  const nlohmann::json good = nlohmann::json::parse(spinRecordText(aRound()));
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
  };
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
    nlohmann::json row = good;
    c.spoil(row);
    EXPECT_FALSE(parseSpinRecord(row.dump())) << c.name;
  }
  const std::string text = good.dump();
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
  for (const platform::HistoryRow& row : rows) ASSERT_TRUE(store.write({}, &row));
  platform::CaptureLog log;
  const std::vector<SpinRecord> history = readSpinHistory(store, log);
  // Row 19 holds spin 17's text: a row is read only under its own number.
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].number, 17);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Spin history: 3 rows that cannot be read left out"});
}

// The saved row of the last spin, read back.
SpinRecord savedLast(const platform::MemorySettingsStore& store) {
  const std::optional<SpinRecord> parsed = parseSpinRecord(store.history().front().text);
  return parsed ? *parsed : SpinRecord{};
}

TEST(SpinHistory, ARoundsPicksCompleteItsSpinsRowEachInItsOwnSaveAcrossARestart) {
  platform::MemorySettingsStore store;
  platform::ManualClock clock;
  platform::CaptureLog log;
  std::uint32_t creditAfterTwoPicks = 0;
  {
    platform::SeededRandom random(3);
    Slot slot(store, random, clock, log);
    slot.init();
    slot.setDebugState(SlotState::BONUS1, false);
    ASSERT_EQ(slot.play(), 0);
    ASSERT_EQ(slot.getState(), SlotState::BONUS1);
    SpinRecord row = savedLast(store);
    EXPECT_EQ(row.number, 1);
    EXPECT_EQ(row.round, SlotState::BONUS1);
    EXPECT_TRUE(row.steps.empty());
    for (std::uint32_t pick = 0; pick < 2 && slot.getState() == SlotState::BONUS1; ++pick) {
      const int writes = store.writes();
      ASSERT_EQ(slot.bonus1Pick(pick), 0);
      EXPECT_EQ(store.writes(), writes + 1) << "the step goes in the pick's own save";
      row = savedLast(store);
      ASSERT_EQ(row.steps.size(), pick + 1);
      EXPECT_EQ(row.steps.back().pick, static_cast<std::int32_t>(pick));
      EXPECT_EQ(row.creditAfter, slot.getCredit());
    }
    creditAfterTwoPicks = slot.getCredit();
    if (slot.getState() != SlotState::BONUS1) GTEST_SKIP() << "the round ended within two picks";
  }
  // The next launch resumes the round and goes on completing the same row.
  platform::SeededRandom random(4);
  Slot slot(store, random, clock, log);
  slot.init();
  ASSERT_EQ(slot.getState(), SlotState::BONUS1);
  ASSERT_TRUE(slot.lastSpin());
  EXPECT_EQ(slot.lastSpin()->steps.size(), 2u);
  slot.resumeSavedRound();
  std::uint32_t pick = 2;
  while (slot.getState() == SlotState::BONUS1) ASSERT_EQ(slot.bonus1Pick(pick++), 0);
  const SpinRecord row = savedLast(store);
  EXPECT_EQ(row.number, 1);
  EXPECT_EQ(row.steps.size(), pick);
  EXPECT_EQ(row.creditAfter, slot.getCredit());
  EXPECT_EQ(row.creditAfter - creditAfterTwoPicks, row.roundPrize() - row.steps[0].prize - row.steps[1].prize);
  EXPECT_EQ(store.history().size(), 1u);
  EXPECT_EQ(slot.spinNumber(), 1);
}

TEST(SpinHistory, ASpinCountThatNoGameCanHoldCountsFromTheNewestRowWithOneLogLine) {
  platform::MemorySettingsStore store;
  SpinRecord newest = aRound();
  newest.number = 40;
  const platform::HistoryRow row{40, spinRecordText(newest)};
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
  ASSERT_EQ(slot.play(), 0);
  EXPECT_EQ(slot.spinNumber(), 41);
  EXPECT_EQ(store.getInt(kSpinNumberKey, 0), 41);
}

}  // namespace
}  // namespace engine
