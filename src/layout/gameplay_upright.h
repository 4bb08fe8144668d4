#pragma once
// The machine screen held upright: on a window at least 1.3 times taller than wide the
// same objects are placed anew for one hand, the reels across the width, the jackpots
// and the bays above them, the plates and the controls below, the spin control big at
// the bottom. On any other window everything goes back where the layout put it. Runs
// when the screen starts and whenever the window changes size, and only moves, scales,
// shows and hides: names, labels and bindings stay as they are. Sits on the fitted group,
// beside the FitToWindow it adjusts.

#include <string>
#include <vector>

#include "layout/assets.h"
#include "platform/backend.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/vec2.h"

namespace layout {

// The art only the upright machine shows (the reel frame and the two bays, drawn apart),
// hidden until then. Made right after the background, so it is drawn behind the reels.
void addUprightCabinet(platform::SceneObject& fit, const Assets& assets);

class UprightMachine : public platform::Component {
 public:
  // Whether `screen` gets the upright arrangement.
  static bool isUpright(platform::ScreenSize screen) {
    return screen.width > 0 && static_cast<float>(screen.height) >= 1.3f * static_cast<float>(screen.width);
  }
  // The width of the upright arrangement in the group's units: the reels with their line
  // numbers fill all but a small margin of it.
  static constexpr float kWidth = 540;

  // The backdrop's picture upright (the night without the cabinet).
  platform::SpriteRef scenery;

  std::string_view typeName() const override { return "UprightMachine"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { arrange(); }
  void onScreenResized() override { arrange(); }

 private:
  struct Piece {
    std::string name;  // its path below the fitted group
    platform::ObjectHandle object;
    platform::Vec2 landscape, landscapeScale;
    platform::Vec2 placed;  // the place last given
  };
  void collect();
  void arrange();
  // `piece` at its upright place and scale (a scale of 0 leaves its own), or back at its landscape one.
  void place(Piece& piece, bool upright, platform::Vec2 at, float scale);

  bool collected_ = false;
  std::vector<Piece> pieces_;
  std::vector<platform::ObjectHandle> landscapeOnly_, uprightOnly_;
  platform::ObjectHandle backdrop_;
  platform::SpriteRef landscapeBackdrop_;
  platform::Color landscapeTint_;
  platform::Vec2 landscapeArea_;
};

}  // namespace layout
