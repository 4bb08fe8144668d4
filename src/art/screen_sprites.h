#pragma once
// Everything the screens draw around the reels and bonus pieces: backgrounds, machine
// controls and plates, pay lines, menus and store, and the prize list's pictures.

#include <filesystem>

#include "art/sprite_catalogue.h"
#include "engine/math_model.h"

namespace art {

void addScreenSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets,
                      const engine::MathTables& tables);

}  // namespace art
