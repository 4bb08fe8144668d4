#pragma once
// The prize list's pictures, generated from the machine's own paytable so they can never
// disagree with it: one picture per icon ("PaytableIcon<i>", array "PaytablePictures"
// indexed by icon) with the icon and every prize it takes part in, line prizes and the
// full-column prize, each prize as a caption beside a small strip showing how many reels.

#include <filesystem>
#include <string>
#include <vector>

#include "art/sprite_catalogue.h"
#include "engine/math_model.h"
#include "platform/vec2.h"

namespace art {

// One prize of an icon: a set of paytable rows with the same icon, reel count and payout,
// or (column = true) the icon's full-column prize.
struct PaytableEntry {
  bool column = false;
  int reels = 0;          // reels the line must show the icon on (3 for a column)
  bool adjacent = true;   // every row of the set asks for neighbouring reels
  int prize = 0;          // the table's prize value: credits, 0 for a jackpot, negative for a bonus code
  int jackpot = 0;        // jackpot level when prize is 0
  std::vector<int> rows;  // paytable rows behind a line entry, in table order
};

// The icon's entries: line entries by descending reel count in table order, then the column.
std::vector<PaytableEntry> paytableEntries(int icon,
                                           const engine::MathTables& tables = engine::SlotMath::builtIn().tables());

// "2000", "JACKPOT 1", "BONUS +2": the caption an entry's prize is written as.
std::string prizeCaption(const PaytableEntry& entry);

// Each prize's caption sits in the top half of its cell, leaving the bottom half to a second
// line that the prize list writes (in canvas pixels at the picture's natural size: how far
// below the caption's centre that line's centre lies, and its box).
inline constexpr float kPaytableSecondLineDrop = 12;
inline constexpr platform::Vec2 kPaytableSecondLineSize{80, 13};

// From `tables`: the game's own, or a designer's variant.
void addPaytableSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets,
                        const engine::MathTables& tables);

}  // namespace art
