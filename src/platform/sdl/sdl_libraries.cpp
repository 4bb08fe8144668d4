#include "platform/sdl/sdl_libraries.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <string>

namespace platform::sdl {

SdlLibraries::SdlLibraries(Uint32 subsystems) : subsystems_(subsystems) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(subsystems) != 0) {
    const std::string why = SDL_GetError();
    if ((subsystems & SDL_INIT_VIDEO) != 0) throw NoDisplayError(why);
    throw std::runtime_error(fmt::format("SDL did not start: {}", why));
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
