#pragma once
// SDL subsystems and SDL_ttf, started for as long as one of these lives.
// Reference counted by SDL, so a window and an offscreen renderer can live side by side.

#include <SDL.h>

#include <stdexcept>

#include "platform/services/log.h"

namespace platform::sdl {

// SDL could not start video: there is no display to open a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlLibraries {
 public:
  // 0 for offscreen drawing, which needs no display. Throws NoDisplayError when video fails.
  // A named display that refuses at first is tried again for a moment, said in `log`.
  explicit SdlLibraries(Uint32 subsystems, Log* log = nullptr);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  Uint32 subsystems_;
};

}  // namespace platform::sdl
