/*
 * Keeps two positions for each placed object, the landscape one read from it at the moment of the
 * call, and on start and on resize applies one set and scales the group.
 */
#include "layout/arrangement.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/runtime.h"

namespace layout {

void Arrangement::place(platform::SceneObject& object, platform::Vec2 portrait) {
  places_.push_back({object, object.position, portrait});
}

void Arrangement::arrange() {
  const platform::ScreenSize screen = runtime().screenSize();
  // A minimised window has no shape: keep the last arrangement.
  if (screen.width <= 0 || screen.height <= 0) return;
  portrait_ = screen.height > screen.width;
  const float visible = runtime().visibleCanvasWidth();
  // Upright, the 800-high area must fit a canvas 450 high, so the scale stops at 450 / 800 =
  // 0.5625; in landscape it stops at 1.
  const float scale =
      portrait_ ? std::min(visible / platform::kCanvasHeight, platform::kCanvasHeight / platform::kCanvasWidth)
                : std::min(1.0f, visible / platform::kCanvasWidth);
  object().scale = {scale, scale};
  for (const Place& place : places_)
    if (place.object) place.object->position = portrait_ ? place.portrait : place.landscape;
}

}  // namespace layout
