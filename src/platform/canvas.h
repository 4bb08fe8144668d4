#pragma once
// A canvas: its object is laid over the camera's view and its subtree is UI,
// positioned in canvas pixels of the 800 x 450 work area.
//
// The canvas is scaled to the window's height: 450 canvas pixels always fill it,
// and its width follows the window's aspect (800 on 16:9, less on 4:3, more on
// 2:1). Content centred on the work area stays centred; layouts that must reach
// the sides stretch horizontally with the screen-ratio fit.

#include "platform/component.h"

namespace platform {

inline constexpr float kCanvasWidth = 800.0f;
inline constexpr float kCanvasHeight = 450.0f;

class Canvas : public Component {
 public:
  // Sorts the whole canvas among world sprites (SpriteDisplay::order); ties in tree order,
  // so an overlay created later covers the screen below it.
  int order = 0;

  std::string_view typeName() const override { return "Canvas"; }
  bool needsTick() const override { return false; }
};

}  // namespace platform
