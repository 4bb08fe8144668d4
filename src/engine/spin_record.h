#pragma once
// One spin as the saved game's history keeps it: what was staked and drawn, what it paid,
// and the steps of the bonus round it entered, completed as the round is played.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot_defs.h"
#include "engine/slot_state.h"

namespace engine {

// The most steps a round takes: the sun's eleven picks.
inline constexpr std::size_t kBonusSteps = 11;

// A pick or draw of a bonus round and what it paid.
struct RoundStep {
  SlotState round = SlotState::BONUS1;  // the stage it was played in (the frog's follow-on is BONUS3)
  std::int32_t pick = -1;               // the position the player picked, -1 for a round that plays itself
  std::int32_t value = 0;  // the sun's value (-1 the sun that ends it), the frog's class, the wheel's number, the
                           // jaguar's factor or the die's face
  std::uint32_t prize = 0;  // credits the step paid
  bool operator==(const RoundStep&) const = default;
};

struct SpinRecord {
  std::int64_t number = 0;  // counts every spin of the saved game from 1
  std::uint32_t time = 0;   // seconds since 1970-01-01 UTC
  std::uint16_t lines = 0;
  std::uint16_t bet = 0;
  std::uint32_t stake = 0;
  std::array<std::uint8_t, kCells> icons{};  // by cell, row by row
  std::uint32_t lineMask = 0;
  std::uint32_t cellMask = 0;
  std::uint32_t linePrize = 0;
  std::uint16_t jackpotLevel = 0;  // 0 none
  std::uint32_t jackpotPrize = 0;
  std::uint32_t senaPrize = 0;
  std::uint32_t badLuckPrize = 0;
  SlotState round = SlotState::BET;  // the round the spin entered
  std::uint16_t multiplier = 0;      // the round's multiplier steps
  std::vector<RoundStep> steps;
  std::uint32_t creditBefore = 0;
  std::uint32_t creditAfter = 0;  // after the spin and every step so far
  bool operator==(const SpinRecord&) const = default;

  std::uint32_t roundPrize() const;
};

std::string spinRecordText(const SpinRecord& record);
// The record a text describes; nullopt for one that is not whole or holds a value no spin can.
std::optional<SpinRecord> parseSpinRecord(std::string_view text);

}  // namespace engine
