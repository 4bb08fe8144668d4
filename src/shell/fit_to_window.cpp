#include "shell/fit_to_window.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace shell {

float FitToWindow::scaleFor(platform::ScreenSize screen, platform::Vec2 workArea, Mode mode) {
  // A minimised window has no size: keep the layout's own scale rather than divide by zero.
  if (screen.width <= 0 || screen.height <= 0 || workArea.x <= 0 || workArea.y <= 0) return 1;
  const float visible = platform::kCanvasHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  // The canvas always spans the window's height, so an area as tall as it fits the height at 1.
  const float byWidth = visible / workArea.x, byHeight = platform::kCanvasHeight / workArea.y;
  return mode == Mode::Contain ? std::min(byHeight, byWidth) : std::max(byHeight, byWidth);
}

void FitToWindow::fit() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float s = scaleFor(screen, workArea, mode);
  object().scale = {s, s};
}

}  // namespace shell
