#pragma once
// Two layouts of one screen, chosen by the window's shape: the landscape one on the
// 800 x 450 work area, and on a window taller than wide a portrait one on a 450 x 800
// area, so a phone held upright shows big pieces rather than a shrunken landscape strip.
// The group is scaled to fit either area in the window, keeping its shape, and is
// arranged again whenever the window changes size.

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/scene_object.h"
#include "platform/vec2.h"

namespace layout {

class Arrangement : public platform::Component {
 public:
  // `object`, a child of the group, sits where it is now in landscape and at `portrait` upright.
  void place(platform::SceneObject& object, platform::Vec2 portrait);
  bool portrait() const { return portrait_; }

  std::string_view typeName() const override { return "Arrangement"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { arrange(); }
  void onScreenResized() override { arrange(); }

 private:
  struct Place {
    platform::ObjectHandle object;
    platform::Vec2 landscape;
    platform::Vec2 portrait;
  };
  void arrange();

  std::vector<Place> places_;
  bool portrait_ = false;
};

}  // namespace layout
