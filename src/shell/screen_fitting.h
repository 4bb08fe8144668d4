#pragma once
// Stretching to the window, for what stretching suits: ScreenRatio widens or narrows
// an object by the window's aspect against the work area's, within bounds;
// HeightResize and WidthResize make a world sprite exactly fill the camera's view
// height or width. Each runs when its screen starts and again whenever the window
// changes size. A window with no size or a sprite with no size leaves the scale alone.

#include <cstdint>

#include "platform/backend.h"
#include "platform/component.h"

namespace shell {

class ScreenRatio : public platform::Component {
 public:
  std::int32_t workW = 800;
  std::int32_t workH = 450;
  float scaleMin = 0.64f;
  float scaleMax = 1.15f;

  // The horizontal scale for a window of `screen` pixels; 0 when the window has no size.
  float ratioFor(platform::ScreenSize screen) const;

  std::string_view typeName() const override { return "ScreenRatio"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { fit(); }
  void onScreenResized() override { fit(); }

 private:
  void fit();
};

class HeightResize : public platform::Component {
 public:
  void ResizeHeight();

  std::string_view typeName() const override { return "HeightResize"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { ResizeHeight(); }
  void onScreenResized() override { ResizeHeight(); }
};

class WidthResize : public platform::Component {
 public:
  void ResizeWidth();

  std::string_view typeName() const override { return "WidthResize"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { ResizeWidth(); }
  void onScreenResized() override { ResizeWidth(); }
};

}  // namespace shell
