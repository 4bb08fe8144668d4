#pragma once
// What the machine's dialogs share: a shade over the screen that takes every press, and a
// gold-rimmed board in a fitted group with an upright arrangement of its own.

#include <string>

#include "layout/assets.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/vec2.h"
#include "shell/portrait_layout.h"

namespace layout {

struct Dialog {
  platform::SceneObject& fit;
  platform::SceneObject& board;
  shell::PortraitLayout& upright;  // the board's pieces' upright places, on a 480 x 800 work area
};

// The shade `root` holds behind a dialog or a banner: `size` past the window's edges, `colour` over it.
platform::Image& addShade(platform::SceneObject& root, const Assets& assets, platform::Vec2 size,
                          platform::Color colour);

// A dialog on `root`: its canvas at `order`, the board `boardName` of `size` in a group fitted to `workArea`
// (narrower than the machine's, so an upright window shows it large), `uprightSize` upright.
Dialog addDialog(platform::SceneObject& root, const Assets& assets, int order, std::string boardName,
                 platform::Vec2 size, platform::Vec2 workArea, platform::Vec2 uprightSize);

}  // namespace layout
