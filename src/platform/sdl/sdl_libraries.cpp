#include "platform/sdl/sdl_libraries.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform::sdl {
namespace {

constexpr Uint32 kDisplayPatienceMs = 2000;  // an X server resetting refuses clients for a moment
constexpr Uint32 kRetryGapMs = 100;

bool drawsNowhere(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// "DISPLAY=:0" when the environment names a display for `driver`, else "".
std::string displayFor(std::string_view driver) {
  const char* variable = driver == "x11" ? "DISPLAY" : driver == "wayland" ? "WAYLAND_DISPLAY" : nullptr;
  const char* value = variable != nullptr ? SDL_getenv(variable) : nullptr;
  return value != nullptr && *value != '\0' ? fmt::format("{}={}", variable, value) : "";
}

// SDL falls back to a driver that shows nothing when there is no display; a player
// would get an invisible window. Only take such a driver when SDL_VIDEODRIVER asks for it.
// Starts video on the first driver `worthTrying` lets through; why none did, "" when one did.
template <class WorthTrying>
std::string tryVideo(WorthTrying worthTrying) {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? "" : SDL_GetError();
  std::string why;  // the first driver's reason: X11 before Wayland before the console
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!worthTrying(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started && why.empty()) why = fmt::format("{}: {}", driver, SDL_GetError());
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return "";
  }
  return why.empty() ? "SDL has no video driver" : why;
}

// A display the environment names can refuse for a moment (an X server resetting when
// its last client leaves), so those drivers are tried again before giving up.
void startVideo(Log* log) {
  std::string why = tryVideo([](std::string_view driver) { return !drawsNowhere(driver); });
  if (why.empty()) return;
  std::string named;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string display = displayFor(SDL_GetVideoDriver(i));
    if (!display.empty()) named += (named.empty() ? "" : ", ") + display;
  }
  if (named.empty()) throw NoDisplayError(why);
  if (log != nullptr) {
    log->line(fmt::format("display {} did not open ({}); trying again for up to {} s", named, why,
                          kDisplayPatienceMs / 1000.0));
  }
  const Uint32 start = SDL_GetTicks();
  while (SDL_GetTicks() - start < kDisplayPatienceMs) {
    SDL_Delay(kRetryGapMs);
    why = tryVideo([](std::string_view driver) { return !displayFor(driver).empty(); });
    if (why.empty()) {
      if (log != nullptr) log->line(fmt::format("display {} opened after {} ms", named, SDL_GetTicks() - start));
      return;
    }
  }
  throw NoDisplayError(fmt::format("{} ({}, tried for {} s)", why, named, kDisplayPatienceMs / 1000.0));
}

}  // namespace

SdlLibraries::SdlLibraries(Uint32 subsystems, Log* log) : subsystems_(subsystems) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(subsystems & ~SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(fmt::format("SDL did not start: {}", SDL_GetError()));
  }
  if ((subsystems & SDL_INIT_VIDEO) != 0) {
    try {
      startVideo(log);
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
