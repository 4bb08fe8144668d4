#pragma once
// A second arrangement of a fitted group for portrait windows (a phone held upright):
// a narrower work width for the group's fit and other places for some of its children.
// On a landscape window everything goes back where the layout put it. Runs when the
// screen starts and whenever the window changes size. Sits beside the FitToWindow it adjusts.

#include <vector>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/vec2.h"

namespace shell {

class PortraitLayout : public platform::Component {
 public:
  float workWidth = 460;  // the group's width in portrait, in its own units

  // `object`'s place in portrait; its current position is its landscape place.
  void place(platform::SceneObject& object, platform::Vec2 portrait, float portraitScale = 1);
  bool portrait() const { return portrait_; }

  std::string_view typeName() const override { return "PortraitLayout"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { arrange(); }
  void onScreenResized() override { arrange(); }

 private:
  struct Place {
    platform::ObjectHandle object;
    platform::Vec2 landscape, portrait;
    platform::Vec2 landscapeScale;
    float portraitScale;
  };
  void arrange();

  std::vector<Place> places_;
  float landscapeWidth_ = 0;  // the fit's own work width, taken when first arranged
  bool portrait_ = false;
};

}  // namespace shell
