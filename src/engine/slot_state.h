#pragma once

#include <cstdint>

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

}  // namespace engine
