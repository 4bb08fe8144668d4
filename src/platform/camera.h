#pragma once
// The main camera: orthographic, y up. Each screen load resets it; screen
// layout code sets it up if it needs other than the defaults.

#include "platform/color.h"
#include "platform/vec2.h"

namespace platform {

inline constexpr float kDefaultOrthographicSize = 5.0f;

struct Camera {
  Vec2 position;                                      // world point at the centre of the window
  float orthographicSize = kDefaultOrthographicSize;  // half the view height, in world units
  Color background = kBlack;
};

}  // namespace platform
