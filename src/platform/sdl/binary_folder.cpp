/*
 * Copies SDL's path into a string before freeing SDL's buffer, so the caller has nothing to
 * release.
 */
#include "platform/sdl/binary_folder.h"

#include <SDL.h>

namespace platform::sdl {

std::string binaryFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "./";
  std::string folder = base;
  SDL_free(base);
  return folder;
}

}  // namespace platform::sdl
