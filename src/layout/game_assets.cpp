#include "layout/game_assets.h"

#include "art/game_sprites.h"

namespace layout {

GameAssets buildGameAssets(const std::filesystem::path& folder, const engine::MathTables& tables) {
  ClipLoader clips;  // first, so the sounds are made while the sprites are drawn
  return GameAssets{art::buildSpriteCatalogue(folder, tables), std::move(clips)};
}

}  // namespace layout
