/*
 * Builds the frame that dialogs share: a canvas holding a full-window shade, then a fitted group
 * with the board in it. Callers hang their own pieces on the board and give them upright places
 * through the returned layout.
 */
#include "layout/dialog.h"

#include "layout/kit.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

// Black at 0.6 opacity, so 40% of the screen below still shows through.
constexpr platform::Color kDialogShade{0, 0, 0, 0.6f};
inline constexpr platform::Vec2 kUprightArea{480, 800};

}  // namespace

platform::Image& addShade(platform::SceneObject& root, const Assets& assets, platform::Vec2 size,
                          platform::Color colour) {
  auto& shade = root.createChild("Shade");
  shade.size = size;
  auto& image = shade.add<platform::Image>();
  image.sprite = assets.sprites.sprite("DialogShade");
  image.preserveAspect = false;  // one colour, stretched over it all
  image.color = colour;
  return image;
}

Dialog addDialog(platform::SceneObject& root, const Assets& assets, int order, std::string boardName,
                 platform::Vec2 size, platform::Vec2 workArea, platform::Vec2 uprightSize) {
  root.add<platform::Canvas>().order = order;
  // Past every window's edges (the canvas is always 450 high); it takes every press meant for what is below.
  addShade(root, assets, {2000, 460}, kDialogShade);
  // A sibling of the shade, not its parent, so fitting the group leaves the shade's size alone.
  auto& fit = root.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>().workArea = workArea;
  auto& upright = fit.add<shell::PortraitLayout>();
  upright.workArea = kUprightArea;
  auto& board = fit.createChild(std::move(boardName));
  board.size = size;
  auto& art = board.add<platform::Image>();
  art.sprite = assets.sprites.sprite("DialogBoard");
  art.preserveAspect = false;  // taller upright
  upright.place(board, {0, 0}, 1, uprightSize);
  // These are references into the tree under `root`, so they are valid only while those objects
  // live.
  return {fit, board, upright};
}

}  // namespace layout
