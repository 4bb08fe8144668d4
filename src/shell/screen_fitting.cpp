/*
 * Works out one axis of scale and sets the other to 1, replacing the whole scale the object had.
 * Early returns come before every division, so a zero size cannot spread an infinite scale.
 */
#include "shell/screen_fitting.h"

#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/sprite_display.h"

namespace shell {

float ScreenRatio::ratioFor(platform::ScreenSize screen) const {
  if (screen.width <= 0 || screen.height <= 0 || workW <= 0) return 0;
  float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  // With the default work area, a 1024 by 768 window gives 1.333 * 450 / 800 = 0.75. A 2560 by
  // 1080 one gives 1.333, which is cut to scaleMax, 1.15.
  r = r * static_cast<float>(workH);
  r = r / static_cast<float>(workW);
  float x = r > scaleMax ? scaleMax : r;
  x = x < scaleMin ? scaleMin : x;
  return x;
}

void ScreenRatio::fit() {
  const float x = ratioFor(runtime().screenSize());
  if (x > 0) object().scale = {x, 1};
}

void HeightResize::ResizeHeight() {
  const auto* display = object().get<platform::SpriteDisplay>();
  if (!display) return;
  const float h = display->bounds().y;
  const float o = runtime().camera().orthographicSize;
  // Written as !(h > 0) so that a NaN is turned away too.
  if (!(h > 0) || !(o > 0)) return;
  object().scale = {1, (o + o) / h};
}

void WidthResize::ResizeWidth() {
  const auto* display = object().get<platform::SpriteDisplay>();
  if (!display) return;
  const float w = display->bounds().x;
  const float o = runtime().camera().orthographicSize;
  const platform::ScreenSize screen = runtime().screenSize();
  if (!(w > 0) || !(o > 0) || screen.width <= 0 || screen.height <= 0) return;
  // Twice the orthographic size is the view's height, so this is world units per pixel.
  float v = (o + o) / static_cast<float>(screen.height);
  v = v * static_cast<float>(screen.width);
  object().scale = {v / w, 1};
}

}  // namespace shell
