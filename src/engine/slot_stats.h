#pragma once
// The engine's pay-out statistics as a value, so runs of several engines can be added up
// and reported with the engine's own lines.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

struct SlotStats {
  std::int64_t hands = 0;
  std::int64_t creditIn = 0;
  std::int64_t creditOut = 0;
  std::int64_t creditOutSlot = 0;
  std::int64_t creditOutJackpot = 0;
  std::int64_t creditOutSena = 0;
  std::int64_t creditOutBadLuck = 0;
  std::array<std::int64_t, 6> creditOutBonus{};  // index = bonus kind - 1
  std::array<std::int64_t, 3> countJackpot{};    // index = level - 1
  std::int64_t countSena = 0;
  std::array<std::int64_t, 3> countBadLuck{};  // per bad-luck tier
  std::array<std::int64_t, 6> countBonus{};

  SlotStats& operator+=(const SlotStats& other);
  // Adds `other` unless a figure would overflow; then false, and nothing is added.
  bool tryAdd(const SlotStats& other);
};

// Percentage of dif in total; 0 when total is 0.
double perDif(std::int64_t dif, std::int64_t total);

// The twelve debug-log lines of the statistics.
std::array<std::string, 12> statsLines(const SlotStats& stats);

// The statistics as one text, ending in "FIM!".
std::string resultText(const SlotStats& stats);

}  // namespace engine
