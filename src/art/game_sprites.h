#pragma once
// Every sprite of the game, built once at start-up from the drawings in assets/.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

// Throws std::runtime_error naming the file when an asset is missing or unreadable.
SpriteCatalogue buildSpriteCatalogue(const std::filesystem::path& assets);

}  // namespace art
