#pragma once
// The ten reel icons and everything the reels draw from them: the three row
// sets, their enlarged flashing variants and the running-reel frames.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kIconCount = 10;
inline constexpr int kReelSpinFrames = 6;

// Single sprites "Icon<i>" (the bare drawing, 92 x 80), "Icon<i>Upper|Mid|Down" and
// "Icon<i>Upper|Mid|DownLarge"; arrays "UpperSprites" ... "DownSpritesLarge" indexed
// by icon, and "ReelSpin" (frames "ReelSpin<k>", one reel column 92 x 240).
void addIconSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
