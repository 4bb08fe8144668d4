#pragma once
// A text label filling its object's rect.

#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/draw_list.h"

namespace platform {

class Label : public Component {
 public:
  std::string text;
  Color color = kWhite;
  float fontSize = 24;  // line height in the object's units
  bool bold = false;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  TextOverflow overflow = TextOverflow::Shrink;
  float outline = 0;  // in the object's units, like fontSize; keeps light text readable on busy art
  Color outlineColor = kBlack;

  std::string_view typeName() const override { return "Label"; }
  bool needsTick() const override { return false; }
};

}  // namespace platform
