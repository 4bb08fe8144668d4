#pragma once
// The window's picture kept in a target texture between frames: each frame draws again only
// the pixels its draw list changed, then copies the whole picture to the window. A software
// renderer (no GPU) then spends its time on what changed, not on the whole window.

#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class KeptFrame {
 public:
  KeptFrame(SDL_Renderer* renderer, DrawListRenderer& drawer) : renderer_(renderer), drawer_(drawer) {}

  // Brings the kept picture up to `list` and copies it to the renderer's output; the caller
  // presents. `whole` redraws everything (the textures were lost). Without target textures
  // every frame is drawn whole, straight to the output.
  void draw(const DrawList& list, bool whole);
  // Reads the kept picture back (ARGB8888, row by row), for checks.
  std::vector<Uint32> pixels() const;

 private:
  bool fits(const DrawList& list) const;

  SDL_Renderer* renderer_;
  DrawListRenderer& drawer_;
  TexturePtr target_;
  std::vector<DrawItem> shown_;
  std::vector<PixelBox> shownBounds_;
};

}  // namespace platform::sdl
