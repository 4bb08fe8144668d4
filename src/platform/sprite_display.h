#pragma once
// A sprite drawn at its object's position, pivot on the position, sized by the
// sprite's natural size: `pixelsPerUnit` canvas pixels make one local unit
// (45 in the world, where the camera shows 10 units over 450 pixels; 1 under a canvas).

#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"
#include "platform/vec2.h"

namespace platform {

class SpriteDisplay : public Component {
 public:
  SpriteRef sprite;
  Color color = kWhite;
  bool flipX = false;
  bool flipY = false;
  int order = 0;  // world sprites: higher draws later, ties in tree order; ignored under a canvas
  float pixelsPerUnit = kPixelsPerUnit;

  // The sprite's size in local units at scale 1; zero without a sprite.
  Vec2 bounds() const {
    if (!sprite || pixelsPerUnit <= 0) return {};
    return {sprite->width / pixelsPerUnit, sprite->height / pixelsPerUnit};
  }

  std::string_view typeName() const override { return "SpriteDisplay"; }
  bool needsTick() const override { return false; }
};

}  // namespace platform
