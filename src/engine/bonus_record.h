#pragma once
// A bonus round in progress as the saved game keeps it, so that a restart resumes the
// round instead of losing its stake. Its keys carry the "x.round." prefix; in BET they
// all hold 0.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math_model.h"
#include "engine/slot_state.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace engine {

struct BonusRecord {
  SlotState state = SlotState::BET;
  std::uint16_t bet = 0;
  std::uint16_t lines = 0;
  std::uint16_t multiplier = 0;
  std::uint32_t slotPrize = 0;   // the entering spin's line prize, which the dice multiplies
  std::uint32_t bonusPrize = 0;  // paid by the round so far
  BonusValues values{};
  // The random stream right after the spin or pick that saved, so the rest of the round
  // draws what it would have drawn without the restart.
  platform::RandomSnapshot random{};
};

inline constexpr std::size_t kBonusRecordKeyCount = 26;
extern const std::array<std::string_view, kBonusRecordKeyCount> kBonusRecordKeys;

using BonusRecordValues = std::array<std::int32_t, kBonusRecordKeyCount>;

// The stored values in the order of kBonusRecordKeys; all 0 in BET.
BonusRecordValues bonusRecordValues(const BonusRecord& record);
// What the store holds under the round's keys, 0 where a key is missing.
BonusRecordValues readBonusRecordValues(const platform::SettingsStore& store);
// The round's keys the store holds no whole number for, in the order of kBonusRecordKeys (a
// key that would hold 0 is not written, so a missing key reads as 0).
using BonusRecordKeys = std::bitset<kBonusRecordKeyCount>;
BonusRecordKeys missingBonusRecordKeys(const platform::SettingsStore& store);
// The round those values describe; nullopt when they hold none. A record missing its state or
// a random word, or holding a value no round can have, gives one log line naming the key and
// what became of the round: dropped, or, when only its random stream is lost, resumed on a new one.
// The sun values a round can hold are those of `bonus`, the maths played by.
std::optional<BonusRecord> parseBonusRecord(const BonusRecordValues& stored, const BonusRecordKeys& missing,
                                            const BonusTables& bonus,
                                            platform::Log& log);

}  // namespace engine
