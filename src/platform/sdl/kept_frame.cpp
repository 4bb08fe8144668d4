/*
 * Compares each draw list with the one shown before and redraws only the areas that differ, in the
 * output itself or in a target texture copied to it. The last list and its bounds describe the
 * kept pixels, so they must change together with them. A new size or a missing texture forces a
 * whole redraw.
 */
#include "platform/sdl/kept_frame.h"

namespace platform::sdl {

bool KeptFrame::fits(const DrawList& list) const {
  return (keeper_ == Keeper::Output || target_) && width_ == list.screenWidth && height_ == list.screenHeight;
}

std::vector<PixelBox> KeptFrame::draw(const DrawList& list, bool whole) {
  const PixelBox all{0, 0, list.screenWidth, list.screenHeight};
  if (!fits(list)) {
    width_ = list.screenWidth;
    height_ = list.screenHeight;
    whole = true;
    if (keeper_ == Keeper::Target) {
      target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
      // Copied pixel for pixel over the whole output: no blending, and no filtering, which
      // gives the same pixels at this size and costs a software GL more than the copy.
      if (target_) {
        SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeNearest);
      }
    }
  }
  if (keeper_ == Keeper::Target && (!target_ || SDL_SetRenderTarget(renderer_, target_.get()) != 0)) {
    // Nothing is kept on this path: with no texture, fits fails on the next call, which tries to
    // create one again and draws the list whole.
    target_.reset();
    shown_.clear();
    drawer_.draw(list);
    return {all};
  }
  DrawListRenderer::Placement placed = drawer_.beginFrame(list);
  std::vector<PixelBox> areas =
      whole ? std::vector<PixelBox>{all} : damageBetween(shown_, shownBounds_, list.items, placed.bounds);
  std::erase_if(areas, [&](PixelBox& area) {
    // Bounds can reach past the window: a box from -5 to 10 becomes 0 to 10, and one wholly
    // outside is dropped.
    area = area.clippedTo(list.screenWidth, list.screenHeight);
    return area.empty();
  });
  drawer_.drawAreas(list, placed, areas);
  drawer_.endFrame();
  shown_ = list.items;
  shownBounds_ = std::move(placed.bounds);
  if (keeper_ == Keeper::Target) {
    // The copy must go to the output, not into the texture itself. It covers the whole output, so
    // the whole is reported even when few pixels changed.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_.get(), nullptr, nullptr);
    return {all};
  }
  return areas;
}

std::vector<Uint32> KeptFrame::pixels() const {
  std::vector<Uint32> out;
  if (width_ <= 0 || height_ <= 0 || (keeper_ == Keeper::Target && !target_)) return out;
  out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  // In Output mode target_ is null, which selects the output itself for reading.
  SDL_SetRenderTarget(renderer_, target_.get());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4);
  SDL_SetRenderTarget(renderer_, before);
  return out;
}

}  // namespace platform::sdl
