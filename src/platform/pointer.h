#pragma once
// The primary pointer (mouse or first finger) as components read it in a frame.

#include "platform/vec2.h"

namespace platform {

struct PointerState {
  bool pressed = false;   // went down in this frame
  bool released = false;  // went up in this frame
  bool held = false;      // is down now
  Vec2 screen;            // window pixels, origin top left, y down
  Vec2 canvas;            // canvas pixels, origin at the centre of the work area, y up
  Vec2 world;             // world units through the main camera
};

}  // namespace platform
