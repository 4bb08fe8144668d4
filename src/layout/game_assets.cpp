#include "layout/game_assets.h"

#include "art/game_sprites.h"

namespace layout {

GameAssets buildGameAssets(const std::filesystem::path& folder) {
  return GameAssets{art::buildSpriteCatalogue(folder), art::buildClipCatalogue()};
}

}  // namespace layout
