#pragma once
// The machine's spin-speed toggle, one drawing per speed: "SpeedNormal" (one chevron on
// teal), "SpeedQuick" (two on orange) and "SpeedTurbo" (three on red, crowded together),
// and the array "SpeedSprites" of the three by speed.

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kSpeedToggleWidth = 46;
inline constexpr int kSpeedToggleHeight = 34;

void addSpeedSprites(SpriteCatalogue& catalogue);

}  // namespace art
