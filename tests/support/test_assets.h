#pragma once
// The game's catalogues for screen tests: built once per test program, as the game
// builds them once per run.

#include "layout/game_assets.h"

namespace test_support {

// The sounds are complete before the first test, so a test hears every sound from its first frame.
inline const layout::Assets& testAssets() {
  static const layout::GameAssets assets = [] {
    layout::GameAssets built = layout::buildGameAssets(SLOT_ASSETS_DIR);
    built.clips.wait();
    return built;
  }();
  static const layout::Assets view = assets.view();
  return view;
}

}  // namespace test_support
