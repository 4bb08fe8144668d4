#pragma once
// Suspense on the last reels: which reels are worth waiting for, from the paytable and the
// pay lines alone. The engine has settled the spin before a reel moves, so this only
// shapes how the stops are shown; it never changes what they show.
//
// A row is a chase when it opens a bonus round, or wins a jackpot and the jackpot is on.
// A reel is anticipated when, with the reels before it as they landed, some active pay line
// can still complete a chase whose icons have landed on at least two of those reels.

#include <array>
#include <cstdint>

#include "engine/math_model.h"
#include "engine/slot_defs.h"

namespace machine {

struct ReelSuspense {
  bool anticipated = false;  // the reel spins on longer, in a glowing frame
  bool completes = false;    // it lands the last icon a chase needs
  int triggers = 0;          // icons of a chase landed so far, this reel's included, from the second; else 0
};

using Grid = std::array<std::int32_t, engine::kCells>;  // icon by cell, as the presentation holds it

// For each reel, left to right, what its stop means for the chases on `lines` active lines.
std::array<ReelSuspense, engine::kReels> reelSuspense(const engine::MathTables& tables, const Grid& grid, int lines,
                                                      bool jackpotOn);

}  // namespace machine
