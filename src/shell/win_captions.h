#pragma once
// What each winning line of a spin paid, in the player's language, as the machine tells it
// line by line and the history repeats it: "LINE 7: 3 × GRAPES = 50" for a pay line,
// "REEL 3: COLUMN = 40" for a column, "BONUS: SUN PICK" for a row that opens a round.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_model.h"
#include "engine/slot_defs.h"
#include "shell/translate.h"

namespace shell {

struct LineCaption {
  int line = 0;  // 0-based: pay lines first, then the columns of reels 0..4
  std::string text;
};

// One caption per bit of `lineMask`, in line order. `icons` by cell, row by row; prizes are
// the table's per credit times `bet`.
std::vector<LineCaption> winCaptions(const engine::MathTables& tables,
                                     const std::array<std::uint8_t, engine::kCells>& icons, std::uint32_t lineMask,
                                     std::uint32_t bet, Translate::Language language);

}  // namespace shell
