#pragma once
// The catalogues, built once by whoever runs the game and kept alive for the run.

#include <filesystem>

#include "engine/math_model.h"
#include "layout/assets.h"

namespace layout {

struct GameAssets {
  art::SpriteCatalogue sprites;
  ClipLoader clips;

  Assets view() const { return {sprites, clips}; }
};

// `folder` holds the drawings (the "assets" folder copied beside each binary). The sprites are
// ready on return; the clips follow on a worker thread, with at most `soundThreads` at work.
GameAssets buildGameAssets(const std::filesystem::path& folder,
                           const engine::MathTables& tables = engine::SlotMath::builtIn().tables(),
                           std::size_t soundThreads = art::kMostSynthesisThreads);

}  // namespace layout
