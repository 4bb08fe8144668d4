#pragma once
// Fits a group laid out on the 800 x 450 work area inside the window, keeping its
// shape: the canvas always spans the window's height, so only a window narrower
// than 16:9 needs the group shrunk (bars above and below). Art that lines up with
// the work area (a background whose bays hold plates, the reel glass) goes in the
// group with everything it lines up with; a background drawn wider than the work area
// sits outside it and covers the window instead, so the bars show art, never black.
// Refits whenever the window changes size.

#include "platform/backend.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace shell {

class FitToWindow : public platform::Component {
 public:
  enum class Mode {
    Contain,  // the whole group inside the window: shrinks on windows narrower than the work
    Cover,    // the group covers the window: a background grows on windows wider than it
  };
  Mode mode = Mode::Contain;
  // The group's size: the work area (taller than the canvas for an upright layout), or a
  // background's size for Cover.
  platform::Vec2 workArea{800, 450};

  // The group's uniform scale for a window of `screen` pixels; 1 for an empty window.
  static float scaleFor(platform::ScreenSize screen, platform::Vec2 workArea, Mode mode = Mode::Contain);

  // Fits again now, for a change of workArea.
  void fit();

  std::string_view typeName() const override { return "FitToWindow"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { fit(); }
  void onScreenResized() override { fit(); }
};

}  // namespace shell
