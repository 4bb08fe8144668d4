/*
 * Passes one catalogue through five builders in turn and returns it filled; an exception from a
 * builder ends the run with no catalogue. Only the screen builder takes the tables.
 */
#include "art/game_sprites.h"

#include "art/badluck_sprites.h"
#include "art/bonus_sprites.h"
#include "art/icon_sprites.h"
#include "art/screen_sprites.h"
#include "art/sena_sprites.h"

namespace art {

SpriteCatalogue buildSpriteCatalogue(const std::filesystem::path& assets, const engine::MathTables& tables) {
  SpriteCatalogue catalogue;
  addIconSprites(catalogue, assets);
  addSenaSprites(catalogue, assets);
  addBadLuckSprites(catalogue, assets);
  addBonusSprites(catalogue, assets);
  addScreenSprites(catalogue, assets, tables);
  return catalogue;
}

}  // namespace art
