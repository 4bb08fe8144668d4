#include "platform/sdl/kept_frame.h"

namespace platform::sdl {

bool KeptFrame::fits(const DrawList& list) const {
  int w = 0, h = 0;
  return target_ && SDL_QueryTexture(target_.get(), nullptr, nullptr, &w, &h) == 0 && w == list.screenWidth &&
         h == list.screenHeight;
}

void KeptFrame::draw(const DrawList& list, bool whole) {
  if (!fits(list)) {
    target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, list.screenWidth,
                                    list.screenHeight));
    // Copied pixel for pixel over the whole output: no blending, and no filtering, which
    // gives the same pixels at this size and costs a software GL more than the copy.
    if (target_) {
      SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeNearest);
    }
    whole = true;
  }
  if (!target_ || SDL_SetRenderTarget(renderer_, target_.get()) != 0) {
    target_.reset();
    shown_.clear();
    drawer_.draw(list);
    return;
  }
  std::vector<PixelBox> bounds = drawer_.boundsOf(list.items);
  const std::vector<PixelBox> areas = whole ? std::vector<PixelBox>{PixelBox{0, 0, list.screenWidth, list.screenHeight}}
                                            : damageBetween(shown_, shownBounds_, list.items, bounds);
  for (const PixelBox& area : areas) {
    const PixelBox inside = area.clippedTo(list.screenWidth, list.screenHeight);
    if (!inside.empty()) drawer_.drawArea(list, bounds, inside);
  }
  shown_ = list.items;
  shownBounds_ = std::move(bounds);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, target_.get(), nullptr, nullptr);
}

std::vector<Uint32> KeptFrame::pixels() const {
  std::vector<Uint32> out;
  int w = 0, h = 0;
  if (!target_ || SDL_QueryTexture(target_.get(), nullptr, nullptr, &w, &h) != 0) return out;
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target_.get());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
  SDL_SetRenderTarget(renderer_, before);
  return out;
}

}  // namespace platform::sdl
