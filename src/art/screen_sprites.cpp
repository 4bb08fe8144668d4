/*
 * Runs the six builders of screen art in turn on one catalogue, handing the asset folder to the
 * four that take it and the maths tables to the paytable pictures alone.
 */
#include "art/screen_sprites.h"

#include "art/background_sprites.h"
#include "art/menu_sprites.h"
#include "art/payline_sprites.h"
#include "art/paytable_sprites.h"
#include "art/speed_sprites.h"
#include "art/ui_sprites.h"

namespace art {

void addScreenSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets,
                      const engine::MathTables& tables) {
  addBackgroundSprites(catalogue, assets);
  addUiSprites(catalogue, assets);
  addSpeedSprites(catalogue);
  addPaylineSprites(catalogue);
  addMenuSprites(catalogue, assets);
  addPaytableSprites(catalogue, assets, tables);
}

}  // namespace art
