#pragma once
// Main menu and store art: the title logo "Logo", the wide menu buttons (play, about, store,
// more games, follow us; store: daily reward, watch video) with "...Pressed" variants, and the
// array "CreditPacks" of five pack cards whose coin piles grow with the pack.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kCreditPackCount = 5;

void addMenuSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
