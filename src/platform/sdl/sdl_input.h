#pragma once
// SDL mouse, touch and key events as the runtime's input, in drawable pixels.

#include <map>
#include <optional>

#include "platform/input.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct PixelScale {
  float x = 1, y = 1;         // drawable pixels per window coordinate (high-DPI)
  int width = 0, height = 0;  // drawable size, for normalised touch positions
};

class InputTranslator {
 public:
  std::optional<InputEvent> translate(const SDL_Event& event, const PixelScale& scale);

 private:
  int pointerFor(SDL_FingerID finger);
  std::map<SDL_FingerID, int> fingers_;  // touch id -> pointer number, lowest free first
};

}  // namespace platform::sdl
