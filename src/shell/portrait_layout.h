#pragma once
// A second arrangement of a fitted group for portrait windows (a phone held upright): a
// taller work area for the group's fit, other places and sizes for some of its children
// and landscape-only art hidden, so an upright phone shows big pieces rather than a
// shrunken landscape strip. On a landscape window everything goes back where the layout
// put it. Runs when the screen starts and whenever the window changes size; an object
// that moved from its place keeps its distance from it. Sits beside the FitToWindow it adjusts.

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/scene_object.h"
#include "platform/vec2.h"

namespace shell {

class PortraitLayout : public platform::Component {
 public:
  // The group's work area upright, in its own units: the landscape one on its side, or
  // wider where the pieces need it.
  platform::Vec2 workArea{450, 800};

  // `object`'s place in portrait; its current position is its landscape place. Only a
  // portrait scale other than 1 touches its scale (its current one is the landscape one),
  // and only a portrait size its size (a text that wraps to another width upright).
  void place(platform::SceneObject& object, platform::Vec2 portrait, float portraitScale = 1,
             platform::Vec2 portraitSize = {});
  // Shown on landscape windows only (art drawn for a landscape screen).
  void landscapeOnly(platform::SceneObject& object) { landscapeOnly_.emplace_back(object); }
  // Shown on portrait windows only (art drawn for an upright screen).
  void portraitOnly(platform::SceneObject& object) { portraitOnly_.emplace_back(object); }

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
    platform::Vec2 landscapeSize, portraitSize;
    platform::Vec2 placed;  // the place last given, landscape or portrait
  };
  void arrange();

  std::vector<Place> places_;
  std::vector<platform::ObjectHandle> landscapeOnly_, portraitOnly_;
  platform::Vec2 landscapeArea_;  // the fit's own work area, taken when first arranged
};

}  // namespace shell
