/*
 * Checks how the slot loads its saved game and writes it back. Init reads the record if PFLAGS
 * marks one and otherwise starts from defaults; later changes are saved as batches, the first with
 * the whole record and the next with the changed keys only. The rig's store keeps a list of the
 * batches that arrived and can be told to fail, so the tests can look at what was sent as well as
 * at what the store ends up holding. Two helpers compare the store with the record in memory,
 * which shows whether the partial saves add up to a full one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "slot_rig.h"

namespace engine {
namespace {

using testing::kCard;
using testing::kLosing;
using testing::Rig;

// The order matters: the first save is checked against it, and a test reads entries 0, 1 and 3 by
// index. SENA keys count from 1, BADLUCK keys from 0.
const char* const kKeys[] = {"PFLAGS",   "PCREDIT",  "PLASTDAILY", "PJACKPOT1", "PJACKPOT2", "PJACKPOT3",
                             "SENA1",    "SENA2",    "SENA3",      "SENA4",     "SENA5",     "SENA6",
                             "SENAMASK", "BADLUCK0", "BADLUCK1",   "BADLUCK2",  "BADLUCK3",  "BADLUCK4",
                             "BADLUCK5", "BADLUCK6", "BADLUCK7",   "BADLUCK8",  "BADLUCK9"};

// What writing every key of the record would leave in the store.
std::map<std::string, std::int32_t> fullRecord(const Slot& slot) {
  // The store holds signed 32-bit integers, so the unsigned fields are cast and large values
  // appear as negative ones.
  const SlotData& d = slot.getData();
  std::map<std::string, std::int32_t> keys = {
      {"PFLAGS", d.flags},
      {"PCREDIT", static_cast<std::int32_t>(d.credit)},
      {"PLASTDAILY", static_cast<std::int32_t>(d.lastDailyCredit)},
      {"PJACKPOT1", static_cast<std::int32_t>(d.jackpot1)},
      {"PJACKPOT2", static_cast<std::int32_t>(d.jackpot2)},
      {"PJACKPOT3", static_cast<std::int32_t>(d.jackpot3)},
      {"SENAMASK", d.senaMask},
  };
  for (int i = 0; i < 6; ++i) keys["SENA" + std::to_string(i + 1)] = d.sena[i];
  for (int i = 0; i < 10; ++i) keys["BADLUCK" + std::to_string(i)] = d.badLuckCount[i];
  return keys;
}

std::map<std::string, std::int32_t> storeContents(const platform::SettingsStore& store) {
  std::map<std::string, std::int32_t> keys;
  // -999 marks a key that is not in the store. The records in these tests do not hold that value,
  // so a missing key shows up as a difference.
  for (const char* key : kKeys) keys[key] = store.getInt(key, -999);
  return keys;
}

// Starting alone saves nothing. The jackpot getters return a hundredth of the stored fields, so
// 20000000 in the record reads as 200000 here.
TEST(SlotInit, FirstStartUsesDefaultsAndWritesNothing) {
  Rig rig;
  rig.init();
  const Slot& slot = rig.slot;
  EXPECT_EQ(slot.getCredit(), 10000u);
  EXPECT_EQ(slot.getJackpot1(), 200000u);
  EXPECT_EQ(slot.getJackpot2(), 100000u);
  EXPECT_EQ(slot.getJackpot3(), 50000u);
  EXPECT_EQ(slot.getLines(), 25u);
  EXPECT_EQ(slot.getBet(), 1u);
  EXPECT_EQ(slot.getState(), SlotState::BET);
  EXPECT_EQ(slot.getSenaNumbers(), kCard);
  EXPECT_EQ(slot.getSenaMask(), 0u);
  EXPECT_EQ(slot.getBadLuckCount(), 0);
  EXPECT_EQ(slot.getData().lastDailyCredit, 1'700'000'000u);
  EXPECT_EQ(rig.random.remaining(), 0u);
  EXPECT_TRUE(rig.store.batches().empty());
}

// A draw is used as the card number unchanged, so the script doubles as the expected card. 11 lies
// in the gap below the second band, which begins at 13.
TEST(SlotInit, SenaCardIsDrawnOneNumberPerBandOfTen) {
  Rig rig;
  const std::array<std::int32_t, 6> highest = {10, 22, 34, 46, 58, 70};
  for (const std::int32_t n : highest) rig.random.push(n);
  for (int i = 0; i < 15; ++i) rig.random.push(0);
  rig.slot.init();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.slot.getSenaNumbers()[i], highest[i]);

  Rig outOfBand;
  outOfBand.random.push({11});  // above the first band
  EXPECT_THROW(outOfBand.slot.init(), std::logic_error);
}

// The first batch has to be complete because the store is still empty. The second holds only what
// a losing spin moves, still in record order, and comparing the whole store afterwards shows that
// nothing needed was left out.
TEST(SlotSave, FirstSaveWritesEveryKeyInOrderThenOnlyChanges) {
  Rig rig;
  rig.init();
  ASSERT_EQ(rig.spin(kLosing), 0);
  ASSERT_EQ(rig.store.batches().size(), 1u);
  const auto& first = rig.store.batches()[0];
  // The record's keys, then the number of the spin its history row describes.
  ASSERT_EQ(first.size(), std::size(kKeys) + 1);
  for (std::size_t i = 0; i < std::size(kKeys); ++i) EXPECT_EQ(first[i].first, kKeys[i]);
  EXPECT_EQ(first.back(), (std::pair<std::string, std::int32_t>{"x.spin.number", 1}));
  EXPECT_EQ(first[0].second, 1);     // PFLAGS: a saved game exists
  EXPECT_EQ(first[1].second, 9975);  // 25 staked, nothing won
  // The field counts in hundredths, so the stake of 25 adds 25 to it, which is a quarter of a
  // credit.
  EXPECT_EQ(first[3].second, 20000025);

  ASSERT_EQ(rig.spin(kLosing), 0);
  const auto& second = rig.store.batches()[1];
  const std::vector<std::string> changed = {"PCREDIT", "PJACKPOT1", "PJACKPOT2", "PJACKPOT3", "x.spin.number"};
  ASSERT_EQ(second.size(), changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_EQ(second[i].first, changed[i]);
  EXPECT_EQ(storeContents(rig.store), fullRecord(rig.slot));
}

// After a failure the keys counted as saved may not be in the store, so sending only the changes
// could leave it out of step. The spin itself still returns 0.
TEST(SlotSave, AfterAFailedWriteTheNextSaveWritesEverything) {
  Rig rig;
  rig.init();
  ASSERT_EQ(rig.spin(kLosing), 0);
  rig.store.failNext(1);
  ASSERT_EQ(rig.spin(kLosing), 0);  // lost: the store keeps the first save
  EXPECT_EQ(rig.store.getInt("PCREDIT", 0), 9975);
  rig.slot.addCredit(5);
  // The failed save is not in the list, so three saves leave two batches.
  ASSERT_EQ(rig.store.batches().size(), 2u);
  EXPECT_EQ(rig.store.batches()[1].size(), std::size(kKeys));
  EXPECT_EQ(storeContents(rig.store), fullRecord(rig.slot));
  // This is 10000 - 25 - 25 + 5, so the stake of the lost spin arrives with this save.
  EXPECT_EQ(rig.store.getInt("PCREDIT", 0), 9955);
}

// Twelve losses take the streak past its reset at seven, so the counter is saved going back to 0
// as well as up. The daily credit at the end moves the time stamp too.
TEST(SlotSave, ContentsAfterEverySaveEqualAFullWrite) {
  Rig rig({.useSena = true, .useBadLuck = true});
  rig.init();
  rig.slot.betUp();
  for (int spin = 0; spin < 12; ++spin) {
    // Misses the card, loses: credit, jackpots and the bet-2 bad-luck counter move.
    ASSERT_EQ(rig.spin(kLosing, {90}), 0);
    EXPECT_EQ(storeContents(rig.store), fullRecord(rig.slot)) << spin;
  }
  rig.clock.advance(std::chrono::hours(13));
  ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_EQ(storeContents(rig.store), fullRecord(rig.slot));
}

// Before init the slot has not read the record, so a save at this point would put its own values
// over the stored 50000. The early top-up does not survive: init loads the stored credit in its
// place.
TEST(SlotSave, NothingIsWrittenBeforeInitLoadsTheSavedGame) {
  struct Case {
    const char* name;
    void (*topUp)(Rig&);
  };
  const Case cases[] = {
      {"addCredit", [](Rig& rig) { rig.slot.addCredit(100); }},
      {"reward", [](Rig& rig) { rig.slot.AddRewardCredit(); }},
      {"daily", [](Rig& rig) { rig.slot.addDailyCredit(2000); }},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.store.inner().setInt("PFLAGS", 1);
    rig.store.inner().setInt("PCREDIT", 50000);
    rig.store.inner().setInt("PJACKPOT1", 1);
    c.topUp(rig);
    EXPECT_TRUE(rig.store.batches().empty()) << c.name;
    rig.init();
    EXPECT_EQ(rig.slot.getCredit(), 50000u) << c.name;
    EXPECT_EQ(rig.slot.getData().jackpot1, 1u) << c.name;
    EXPECT_EQ(rig.store.getInt("PCREDIT", 0), 50000) << c.name;
  }
}

// The game runs on in memory, so the credit still follows the stake and both top-ups, ending at
// 11980.
TEST(SlotSave, WithSavingOffNothingReachesTheStore) {
  Rig rig({.saveGame = false});
  rig.init();
  ASSERT_EQ(rig.spin(kLosing), 0);
  rig.slot.addCredit(5);
  rig.clock.advance(std::chrono::hours(13));
  ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
  EXPECT_TRUE(rig.store.batches().empty());
  EXPECT_EQ(rig.slot.getCredit(), 10000u - 25 + 5 + 2000);
}

// A second slot on the same store plays the part of a restart. Bet and lines are not in the
// record: the first slot raised its bet, and the second still starts at bet 1 and 25 lines.
TEST(SlotInit, ReloadsTheSavedGame) {
  Rig first;
  first.init();
  first.slot.debugCredit(3'000'000'000u);  // above the largest signed 32-bit value
  ASSERT_EQ(first.spin(kLosing), 0);
  first.slot.betUp();

  Slot second(first.store, first.random, first.clock, first.log);
  // Init draws a card before the saved one replaces it, so the draws must be queued even though
  // this card is dropped. They differ from kCard to show which of the two was kept.
  for (const std::int32_t n : {2, 14, 26, 38, 50, 62}) first.random.push(n);
  for (int i = 0; i < 15; ++i) first.random.push(0);
  second.init();
  EXPECT_EQ(second.getCredit(), 3'000'000'000u - 25);
  // 2999999975 does not fit a signed 32-bit value and is stored as -1294967321; the cast back on
  // loading restores it.
  EXPECT_EQ(first.store.getInt("PCREDIT", 0), static_cast<std::int32_t>(3'000'000'000u - 25));
  EXPECT_EQ(second.getData().jackpot1, 20000025u);
  EXPECT_EQ(second.getSenaNumbers(), kCard);  // the saved card, not the one init drew
  EXPECT_EQ(second.getLines(), 25u);
  EXPECT_EQ(second.getBet(), 1u);
}

TEST(SlotInit, LoadsWhatTheStoreHoldsCutToEachField) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> stored;
    bool simulator;
    std::uint32_t credit;
    std::uint32_t jackpot1;
    std::uint8_t sena3;
    std::uint32_t senaMask;
  };
  // With bit 0 of PFLAGS clear the other keys are ignored and the drawn card stays, hence 25 as
  // its third number; a saved game without card keys gives 3. In "low bits only", 0x10001 still
  // has bit 0 set, 300 is cut to 8 bits as 300 - 256 = 44, and the mask is cut to 16 bits, leaving
  // 0x103.
  const Case cases[] = {
      {"credit missing", {{"PFLAGS", 1}, {"PJACKPOT1", 123}}, false, 10000, 123, 3, 0},
      {"flag bit clear", {{"PFLAGS", 2}, {"PCREDIT", 5}, {"PJACKPOT1", 123}}, false, 10000, 20000000, 25, 0},
      {"simulator ignores credit", {{"PFLAGS", 1}, {"PCREDIT", 5}, {"PJACKPOT1", 123}}, true, 10000, 123, 3, 0},
      {"low bits only",
       {{"PFLAGS", 0x10001}, {"SENA3", 300}, {"SENAMASK", 0x10103}},
       false,
       10000,
       20000000,
       44,
       0x103},
  };
  for (const Case& c : cases) {
    Rig rig({.simulator = c.simulator});
    for (const auto& [key, value] : c.stored) rig.store.inner().setInt(key, value);
    rig.init();
    EXPECT_EQ(rig.slot.getCredit(), c.credit) << c.name;
    EXPECT_EQ(rig.slot.getData().jackpot1, c.jackpot1) << c.name;
    EXPECT_EQ(rig.slot.getSenaNumbers()[2], c.sena3) << c.name;
    EXPECT_EQ(rig.slot.getSenaMask(), c.senaMask) << c.name;
  }
}

// A missing time stamp is filled from the clock, so an incomplete record starts a full wait for
// the daily credit. The missing card becomes 1 to 6 and not the drawn one, while BADLUCK4, which
// is present, keeps its 3.
TEST(SlotInit, MissingKeysOfASavedGameTakeTheirDefaults) {
  Rig rig;
  rig.clock.set(std::chrono::sys_seconds{std::chrono::seconds{1'800'000'000}});
  rig.store.inner().setInt("PFLAGS", 1);
  rig.store.inner().setInt("BADLUCK4", 3);
  rig.init();
  const std::array<std::uint8_t, 6> defaults = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(rig.slot.getSenaNumbers(), defaults);
  EXPECT_EQ(rig.slot.getData().lastDailyCredit, 1'800'000'000u);
  EXPECT_EQ(rig.slot.getData().badLuckCount[4], 3);
  EXPECT_EQ(rig.slot.getJackpot3(), 50000u);
}

}  // namespace
}  // namespace engine
