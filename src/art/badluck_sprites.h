#pragma once
// The bad-luck display: seven cat lamps with their numbers and the black cat's leap.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kBlackCatLamps = 7;

// "BlackCat": the lamp "BlackCatLamp" (40 x 48) seven times, lit as drawn, dimmed by the
// screen's colour; "NumbersBlackCat": "BlackCatNumber1".."7" (20 x 20);
// "BlackCatWin": frames "BlackCatWin<k>" (120 x 120) of the cat leaping, waving and fading.
void addBadLuckSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
