#pragma once
// What the prize list says about bonus rounds and jackpots, read from the machine's
// own tables so the list can never disagree with the game.

#include <cstdint>
#include <vector>

#include "engine/math_model.h"
#include "engine/slot_state.h"

namespace shell {

// A way into a bonus round: `reels` neighbouring reels of `icon` on a line, or a
// reel full of it (`column`).
struct BonusTrigger {
  engine::SlotState state = engine::SlotState::BET;
  int icon = 0;
  int reels = 0;
  bool column = false;
  int steps = 0;  // multiplier steps the trigger adds
};

// One per distinct trigger, the line rows in table order (rows that differ only in
// where on the line they sit count once), then the column prizes.
std::vector<BonusTrigger> bonusTriggers(const engine::MathTables& tables = engine::SlotMath::builtIn().tables());

struct JackpotRule {
  int level = 0;  // 1..3
  int icon = 0;
  int reels = 0;  // in a row on a line
  std::uint32_t minimumCredits = 0;
};

// By level.
std::vector<JackpotRule> jackpotRules(const engine::MathTables& tables = engine::SlotMath::builtIn().tables());

// The icon whose count on the grid starts the dice round.
inline constexpr int kDiceIcon = 9;

}  // namespace shell
