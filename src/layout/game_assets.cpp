#include "layout/game_assets.h"

#include "art/game_sprites.h"

namespace layout {

GameAssets buildGameAssets(const std::filesystem::path& folder, const engine::MathTables& tables,
                           std::size_t soundThreads) {
  // First, so the sounds are made while the sprites are drawn.
  ClipLoader clips([soundThreads] { return art::buildClipCatalogue(soundThreads); });
  return GameAssets{art::buildSpriteCatalogue(folder, tables), std::move(clips)};
}

}  // namespace layout
