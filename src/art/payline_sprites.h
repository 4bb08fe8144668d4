#pragma once
// Pay-line overlays (one per line, drawn at reel-window size from the machine's
// line table) and the numbered line indicators beside the reels.

#include <array>
#include <string_view>

#include "art/sprite_catalogue.h"
#include "engine/slot_defs.h"

namespace art {

inline constexpr int kLineCount = engine::kMaxLines;  // the pay lines, then the column lines of reels 0..4

// Arrays "PayLines", "LineIndicators" (lit) and "LineIndicatorsDark", indexed by line 0..24.
void addPaylineSprites(SpriteCatalogue& catalogue);

// The colour of line j, shared by its overlay and its indicator.
std::string_view lineColour(int line);

// Where indicator j sits, in canvas pixels from the top left: lines 0..12 down the left
// of the reel window, 13..24 down the right, each tab pointing at the reels.
struct CanvasPoint {
  float x;
  float y;
};
CanvasPoint lineIndicatorCentre(int line);
inline constexpr float kIndicatorWidth = 30;
inline constexpr float kIndicatorHeight = 17;

}  // namespace art
