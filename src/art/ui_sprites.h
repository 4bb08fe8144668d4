#pragma once
// The machine screen's controls and plates: spin, lines, bet, maximum bet, back and
// prize-list buttons (normal and "...Pressed"), label plates, jackpot plates, the sena
// card panel and the bad-luck prize plates.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

void addUiSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
