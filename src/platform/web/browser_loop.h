#pragma once
// The frame loop of a tab: the browser calls it on each animation frame (none while the tab
// is hidden), and it runs the SDL backend's frame when one is due.

#include <functional>

#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/web/durable_store.h"

namespace platform::web {

struct BrowserLoop {
  sdl::SdlBackend& backend;
  Runtime& runtime;
  const DurableStore* store = nullptr;  // while its copy is under way nothing new is shown
  std::function<void()> afterFrame;     // after each frame that ran
};

// Hands the loop to the browser and returns at once; `loop` must outlive the page.
void runInBrowser(BrowserLoop& loop);

}  // namespace platform::web
