#include "platform/web/browser_loop.h"

#include <emscripten.h>

namespace platform::web {
namespace {

BrowserLoop* running = nullptr;

void animationFrame(void* data) {
  auto& loop = *static_cast<BrowserLoop*>(data);
  // Holding the whole frame, input included, keeps a result off the screen until its save
  // is durable; the backend's clamp on a frame's time keeps game time from jumping after.
  if (loop.store && loop.store->copying()) return;
  if (!loop.backend.frameDue()) return;
  loop.backend.frame(loop.runtime);
  if (loop.afterFrame) loop.afterFrame();
}

}  // namespace

void runInBrowser(BrowserLoop& loop) {
  running = &loop;
  // Paced by the browser (0: its animation frames); returns to it rather than looping here.
  emscripten_set_main_loop_arg(&animationFrame, &loop, 0, 0);
}

}  // namespace platform::web

// While the tab is hidden the browser gives no animation frames: the page calls this on a
// slow timer, so the game's time goes on and it sees that it is in the background.
extern "C" EMSCRIPTEN_KEEPALIVE void slot_frame_while_hidden() {
  if (platform::web::running) platform::web::animationFrame(platform::web::running);
}
