#pragma once

#include <array>
#include <cstdint>

#include "engine/slot_defs.h"
#include "engine/slot_state.h"

namespace engine {

// Icon ids by [reel][row], row 0 on top.
using SlotGrid = std::array<std::array<std::uint8_t, kRows>, kReels>;

// The game record. Only credit, the jackpots, the daily stamp, the sena card, the
// bad-luck counters and a bonus round in progress (bonus_record.h) are saved; the rest
// lives for one run.
class SlotData {
 public:
  std::uint32_t credit = 0;
  std::uint32_t slotPrize = 0;  // per credit of bet while a spin is evaluated, credits afterwards
  std::uint32_t bonusPrize = 0;
  BonusValues bonusValues{};
  std::uint32_t lastDailyCredit = 0;  // seconds since 1970-01-01 UTC
  std::uint32_t jackpot1 = 0;         // jackpots in hundredths of a credit
  std::uint32_t jackpot2 = 0;
  std::uint32_t jackpot3 = 0;
  std::int64_t creditIn = 0;
  std::int64_t creditOut = 0;
  SlotState state = SlotState::BET;
  std::uint16_t lines = 0;
  std::uint16_t bet = 0;
  std::uint16_t bonusMultiplier = 0;
  std::uint16_t lastSena = 0;
  std::uint16_t senaMask = 0;
  std::uint16_t flags = 0;
  SlotGrid slot{};
  std::array<std::uint8_t, 6> sena{};
  std::array<std::uint8_t, kMaxBet> badLuckCount{};  // index = bet - 1
};

}  // namespace engine
