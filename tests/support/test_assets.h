#pragma once
// The game's catalogues for screen tests: built once per test program, as the game
// builds them once per run.

#include "layout/game_assets.h"

namespace test_support {

inline const layout::Assets& testAssets() {
  static const layout::GameAssets assets = layout::buildGameAssets(SLOT_ASSETS_DIR);
  static const layout::Assets view = assets.view();
  return view;
}

}  // namespace test_support
