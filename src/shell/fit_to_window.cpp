#include "shell/fit_to_window.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace shell {

float FitToWindow::scaleFor(platform::ScreenSize screen, float workWidth, Mode mode) {
  // A minimised window has no size: keep the layout's own scale rather than divide by zero.
  if (screen.width <= 0 || screen.height <= 0 || workWidth <= 0) return 1;
  const float visible = platform::kCanvasHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  return mode == Mode::Contain ? std::min(1.0f, visible / workWidth) : std::max(1.0f, visible / workWidth);
}

void FitToWindow::fit() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float s = scaleFor(screen, workWidth, mode);
  object().scale = {s, s};
}

}  // namespace shell
