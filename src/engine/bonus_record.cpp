#include "engine/bonus_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr std::size_t kStateKey = 0;
constexpr std::size_t kBetKey = 1;
constexpr std::size_t kLinesKey = 2;
constexpr std::size_t kMultiplierKey = 3;
constexpr std::size_t kSlotPrizeKey = 4;
constexpr std::size_t kBonusPrizeKey = 5;
// The twelve values take keys 6 to 17, which is why the random words begin at 18.
constexpr std::size_t kFirstValueKey = 6;
constexpr std::size_t kFirstRandomKey = 18;

// A sun still to pick, or one that paid: a value of the maths' sun table of at least 1.
bool isSunValue(std::int32_t value, const BonusTables& bonus) {
  return value == 0 ||
         (value >= 1 && std::find(bonus.sunValues.begin(), bonus.sunValues.end(), value) != bonus.sunValues.end());
}

// The first value of `values` that the round `state` cannot hold, or none.
std::optional<std::size_t> badValue(SlotState state, const BonusValues& values, const BonusTables& bonus) {
  if (state == SlotState::BONUS1) {
    int good = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!isSunValue(values[i], bonus)) return i;
      good += values[i] > 0;
      // The eleventh good sun ends the round, so a round in progress has at most ten.
      if (good >= kLastSunPick) return i;
    }
  }
  if (state == SlotState::BONUS2 || state == SlotState::BONUS3) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFrogs); ++i)
      if (values[i] < 0 || values[i] >= kFrogs) return i;
  }
  return std::nullopt;
}

// "x.round.bet is" or "x.round.bet, x.round.value3 are", for the keys in `keys`.
std::string namesOf(const BonusRecordKeys& keys) {
  std::string names;
  for (std::size_t i = 0; i < kBonusRecordKeyCount; ++i) {
    if (!keys[i]) continue;
    if (!names.empty()) names += ", ";
    names += kBonusRecordKeys[i];
  }
  return names + (keys.count() == 1 ? " is" : " are");
}

}  // namespace

const std::array<std::string_view, kBonusRecordKeyCount> kBonusRecordKeys = {
    "x.round.state",   "x.round.bet",     "x.round.lines",   "x.round.multiplier", "x.round.lineprize",
    "x.round.prize",   "x.round.value0",  "x.round.value1",  "x.round.value2",     "x.round.value3",
    "x.round.value4",  "x.round.value5",  "x.round.value6",  "x.round.value7",     "x.round.value8",
    "x.round.value9",  "x.round.value10", "x.round.value11", "x.round.random0",    "x.round.random1",
    "x.round.random2", "x.round.random3", "x.round.random4", "x.round.random5",    "x.round.random6",
    "x.round.random7",
};

BonusRecordValues bonusRecordValues(const BonusRecord& record) {
  BonusRecordValues out{};
  // Leaves every entry at 0 in BET, even when the record's other fields still hold figures.
  if (record.state == SlotState::BET) return out;
  out[kStateKey] = static_cast<std::int32_t>(record.state);
  out[kBetKey] = record.bet;
  out[kLinesKey] = record.lines;
  out[kMultiplierKey] = record.multiplier;
  // Figures above the int32 range are stored as negative numbers and come back intact through the
  // opposite cast: 4000000000 is kept as -294967296.
  out[kSlotPrizeKey] = static_cast<std::int32_t>(record.slotPrize);
  out[kBonusPrizeKey] = static_cast<std::int32_t>(record.bonusPrize);
  std::copy(record.values.begin(), record.values.end(), out.begin() + kFirstValueKey);
  for (std::size_t i = 0; i < record.random.size(); ++i)
    out[kFirstRandomKey + i] = static_cast<std::int32_t>(record.random[i]);
  return out;
}

BonusRecordValues readBonusRecordValues(const platform::SettingsStore& store) {
  BonusRecordValues stored{};
  for (std::size_t i = 0; i < kBonusRecordKeyCount; ++i) stored[i] = store.getInt(kBonusRecordKeys[i], 0);
  return stored;
}

BonusRecordKeys missingBonusRecordKeys(const platform::SettingsStore& store) {
  // The store has no question for "is it there": a key it holds reads the same whatever the fallback.
  BonusRecordKeys missing;
  for (std::size_t i = 0; i < kBonusRecordKeyCount; ++i)
    missing[i] = store.getInt(kBonusRecordKeys[i], 0) != store.getInt(kBonusRecordKeys[i], -1);
  return missing;
}

std::optional<BonusRecord> parseBonusRecord(const BonusRecordValues& stored, const BonusRecordKeys& missing,
                                            const BonusTables& bonus, platform::Log& log) {
  if (missing[kStateKey]) {
    // Without its state the record is a round only if anything else of it was written.
    if (std::all_of(stored.begin(), stored.end(), [](std::int32_t v) { return v == 0; })) return std::nullopt;
    log.line(fmt::format("The saved bonus round is dropped: {} is missing", kBonusRecordKeys[kStateKey]));
    return std::nullopt;
  }
  if (stored[kStateKey] == 0) return std::nullopt;
  const auto refuse = [&](std::size_t key) -> std::optional<BonusRecord> {
    if (missing[key]) {
      log.line(fmt::format("The saved bonus round is dropped: {} is missing", kBonusRecordKeys[key]));
    } else {
      log.line(fmt::format("The saved bonus round is dropped: {} holds {}, which no round can hold",
                           kBonusRecordKeys[key], stored[key]));
    }
    return std::nullopt;
  };
  const auto inRange = [&](std::size_t key, std::int32_t low, std::int32_t high) {
    return stored[key] >= low && stored[key] <= high;
  };
  if (!inRange(kStateKey, 1, 6)) return refuse(kStateKey);
  if (!inRange(kBetKey, 1, 10)) return refuse(kBetKey);
  if (!inRange(kLinesKey, 1, 25)) return refuse(kLinesKey);
  if (!inRange(kMultiplierKey, 0, 0xFFFF)) return refuse(kMultiplierKey);

  BonusRecord record;
  record.state = static_cast<SlotState>(stored[kStateKey]);
  record.bet = static_cast<std::uint16_t>(stored[kBetKey]);
  record.lines = static_cast<std::uint16_t>(stored[kLinesKey]);
  record.multiplier = static_cast<std::uint16_t>(stored[kMultiplierKey]);
  record.slotPrize = static_cast<std::uint32_t>(stored[kSlotPrizeKey]);
  record.bonusPrize = static_cast<std::uint32_t>(stored[kBonusPrizeKey]);
  std::copy_n(stored.begin() + kFirstValueKey, record.values.size(), record.values.begin());
  if (const auto bad = badValue(record.state, record.values, bonus)) return refuse(kFirstValueKey + *bad);
  for (std::size_t i = 0; i < record.random.size(); ++i)
    record.random[i] = static_cast<std::uint32_t>(stored[kFirstRandomKey + i]);
  // A key holding 0 is not written, but the stream's words are never all 0 (that is no stream:
  // it would draw zeros for ever), and one of them is 0 once in four billion rounds.
  BonusRecordKeys randomKeys;
  for (std::size_t i = kFirstRandomKey; i < kBonusRecordKeyCount; ++i) randomKeys[i] = true;
  const BonusRecordKeys lostWords = missing & randomKeys;
  if (lostWords.any() || record.random == platform::RandomSnapshot{}) {
    const std::string why = lostWords.any() && lostWords != randomKeys
                                ? fmt::format("{} missing", namesOf(lostWords))
                                : fmt::format("{} .. {} are missing or all 0", kBonusRecordKeys[kFirstRandomKey],
                                              kBonusRecordKeys[kBonusRecordKeyCount - 1]);
    log.line(fmt::format("The saved bonus round resumes on a new random stream: {}", why));
    record.random = {};
  }
  return record;
}

}  // namespace engine
