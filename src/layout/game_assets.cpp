#include "layout/game_assets.h"

#include "art/game_sprites.h"

namespace layout {

GameAssets buildGameAssets(const std::filesystem::path& folder, const engine::MathTables& tables,
                           std::size_t soundThreads) {
  // First, so the sounds are made while the sprites are drawn.
  ClipLoader clips(
      [soundThreads](const platform::StopToken& stop) {
        return art::buildOpeningClips({stop, soundThreads});
      },
      [soundThreads](const platform::StopToken& stop) {
        return art::buildClipsAfterOpening({stop, soundThreads});
      });
  return GameAssets{art::buildSpriteCatalogue(folder, tables), std::move(clips)};
}

}  // namespace layout
