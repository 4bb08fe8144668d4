#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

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
  switch (state) {
    case SlotState::BET: return "BET";
    case SlotState::BONUS1: return "BONUS1";
    case SlotState::BONUS2: return "BONUS2";
    case SlotState::BONUS3: return "BONUS3";
    case SlotState::BONUS4: return "BONUS4";
    case SlotState::BONUS5: return "BONUS5";
    case SlotState::BONUS6: return "BONUS6";
  }
  return "?";
}

}  // namespace engine
