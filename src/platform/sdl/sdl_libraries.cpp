#include "platform/sdl/sdl_libraries.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform::sdl {
namespace {

bool drawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// SDL falls back to a driver that shows nothing when there is no display; a player
// would get an invisible window. Only take such a driver when SDL_VIDEODRIVER asks for it.
void startVideo() {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(SDL_GetError());
    return;
  }
  std::string why;  // the first driver's reason: X11 before Wayland before the console
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (drawsNowhere(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started && why.empty()) why = fmt::format("{}: {}", driver, SDL_GetError());
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return;
  }
  throw NoDisplayError(why.empty() ? "SDL has no video driver" : why);
}

}  // namespace

SdlLibraries::SdlLibraries(Uint32 subsystems) : subsystems_(subsystems) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(subsystems & ~SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(fmt::format("SDL did not start: {}", SDL_GetError()));
  }
  if ((subsystems & SDL_INIT_VIDEO) != 0) {
    try {
      startVideo();
    } catch (...) {
      SDL_QuitSubSystem(subsystems & ~SDL_INIT_VIDEO);
      throw;
    }
  }
  if (TTF_Init() != 0) {
    const std::string why = TTF_GetError();
    SDL_QuitSubSystem(subsystems);
    throw std::runtime_error(fmt::format("SDL_ttf did not start: {}", why));
  }
}

SdlLibraries::~SdlLibraries() {
  TTF_Quit();
  SDL_QuitSubSystem(subsystems_);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace platform::sdl
