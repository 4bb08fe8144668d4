#pragma once
// A picture stretched over its object's rect; without a sprite, a plain rect of its colour.

#include "platform/color.h"
#include "platform/component.h"
#include "platform/sprite.h"

namespace platform {

class Image : public Component {
 public:
  SpriteRef sprite;
  Color color = kWhite;
  bool preserveAspect = false;  // fit the sprite inside the rect instead of stretching it
  bool blocksPresses = true;    // presses on it do not reach controls below

  std::string_view typeName() const override { return "Image"; }
  bool needsTick() const override { return false; }
};

}  // namespace platform
