#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// A bonus round's working values: what each sun holds, the frogs' classes, a chance round's draws.
inline constexpr std::size_t kBonusValueCount = 12;
using BonusValues = std::array<std::int32_t, kBonusValueCount>;

// Values are fixed: the screens switch on them and BONUS3 follows BONUS2.
enum class SlotState : std::int32_t {
  BET = 0,
  BONUS1 = 1,  // sun pick
  BONUS2 = 2,  // frog
  BONUS3 = 3,  // frog follow-on, entered only from BONUS2
  BONUS4 = 4,  // jaguar
  BONUS5 = 5,  // roulette
  BONUS6 = 6,  // dice
};

// The name as the enumeration spells it, for trace lines.
constexpr std::string_view slotStateName(SlotState state) {
  constexpr std::string_view kNames[] = {"BET", "BONUS1", "BONUS2", "BONUS3", "BONUS4", "BONUS5", "BONUS6"};
  const auto index = static_cast<std::int32_t>(state);
  return index >= 0 && index < 7 ? kNames[index] : "?";
}

}  // namespace engine
