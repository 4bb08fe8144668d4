#pragma once
// Every sprite of the game, built once at start-up from the drawings in assets/.

#include <filesystem>

#include "art/sprite_catalogue.h"
#include "engine/math_model.h"

namespace art {

// Throws std::runtime_error naming the file when an asset is missing or unreadable.
// The prize list's pictures show `tables`: the game's own unless a designer plays a variant.
SpriteCatalogue buildSpriteCatalogue(const std::filesystem::path& assets,
                                     const engine::MathTables& tables = engine::SlotMath::builtIn().tables());

}  // namespace art
