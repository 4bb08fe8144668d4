#pragma once
// The catalogues, built once by whoever runs the game and kept alive for the run.

#include <filesystem>

#include "layout/assets.h"

namespace layout {

struct GameAssets {
  art::SpriteCatalogue sprites;
  art::ClipCatalogue clips;

  Assets view() const { return {sprites, clips}; }
};

// `folder` holds the drawings (the "assets" folder copied beside each binary).
GameAssets buildGameAssets(const std::filesystem::path& folder);

}  // namespace layout
