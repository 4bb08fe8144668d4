#pragma once
// The window's picture kept between frames: each frame draws again only the pixels its draw
// list changed. Where the output itself keeps its pixels (SDL's software renderer on the
// window's surface) they are drawn there and only they are presented; elsewhere (GL, whose
// back buffer is undefined after a swap) they are drawn into a target texture that is then
// copied whole to the output. A renderer without a GPU then spends its time on what changed.

#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class KeptFrame {
 public:
  enum class Keeper {
    Output,  // the renderer's output keeps what was drawn into it
    Target,  // a target texture keeps it; the output gets a whole copy each frame
  };

  KeptFrame(SDL_Renderer* renderer, DrawListRenderer& drawer, Keeper keeper = Keeper::Target)
      : renderer_(renderer), drawer_(drawer), keeper_(keeper) {}

  // Brings the kept picture up to `list`; the caller presents. `whole` redraws everything (the
  // textures or the output were lost). Without target textures every frame is drawn whole,
  // straight to the output. Gives the areas of the output that changed.
  std::vector<PixelBox> draw(const DrawList& list, bool whole);
  // Reads the kept picture back (ARGB8888, row by row), for checks.
  std::vector<Uint32> pixels() const;
  bool presentsDamageOnly() const { return keeper_ == Keeper::Output; }

 private:
  bool fits(const DrawList& list) const;

  SDL_Renderer* renderer_;
  DrawListRenderer& drawer_;
  Keeper keeper_;
  TexturePtr target_;
  int width_ = 0, height_ = 0;  // of the kept picture
  std::vector<DrawItem> shown_;
  std::vector<PixelBox> shownBounds_;
};

}  // namespace platform::sdl
