#include "platform/sdl/draw_list_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::sdl {
namespace {

constexpr std::size_t kFontSizesKept = 48;
constexpr Color kPlaceholder{1, 0, 1, 1};

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

void tint(SDL_Texture* texture, const Color& color) {
  SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(texture, channel(color.a));
}

// Where content `used` long starts in `room` that begins at `start`.
float alignedStart(float start, float room, float used, HAlign align) {
  if (align == HAlign::Center) return start + (room - used) / 2;
  return align == HAlign::Right ? start + room - used : start;
}

float alignedStart(float start, float room, float used, VAlign align) {
  if (align == VAlign::Middle) return start + (room - used) / 2;
  return align == VAlign::Bottom ? start + room - used : start;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontSet& fonts, Log& log)
    : renderer_(renderer), fonts_(fonts), sprites_(renderer, fonts, log), texts_(renderer, fonts) {
  makePlaceholder();
}

void DrawListRenderer::makePlaceholder() {
  white_.reset();
  SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  if (pixel) SDL_FillRect(pixel.get(), nullptr, 0xffffffffu);
  if (pixel) white_.reset(SDL_CreateTextureFromSurface(renderer_, pixel.get()));
  if (!white_) throw std::runtime_error(fmt::format("the renderer cannot make textures: {}", SDL_GetError()));
  SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::forgetTextures() {
  sprites_.clear();
  texts_.clear();
  makePlaceholder();
}

void DrawListRenderer::draw(const DrawList& list) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  sprites_.prepare(list.items);
  for (const DrawItem& item : list.items) {
    std::visit(
        [this](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, SpriteItem>) drawSprite(it);
          if constexpr (std::is_same_v<T, TextItem>) drawText(it);
          if constexpr (std::is_same_v<T, RectItem>) drawRect(it);
        },
        item);
  }
  sprites_.endFrame();
  texts_.endFrame();
  fonts_.trim(kFontSizesKept);
}

void DrawListRenderer::drawSprite(const SpriteItem& item) {
  if (item.dest.w <= 0 || item.dest.h <= 0 || item.tint.a <= 0) return;
  SDL_Texture* texture = sprites_.get(item.sprite, item.dest.w, item.dest.h);
  Color color = item.tint;
  if (texture == nullptr) {
    texture = white_.get();
    color = kPlaceholder.withAlpha(item.tint.a);
  }
  tint(texture, color);
  const SDL_FRect dest{item.dest.x, item.dest.y, item.dest.w, item.dest.h};
  const SDL_FPoint pivot{item.pivotX, item.pivotY};
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise; our rotation is counter-clockwise on screen.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, -static_cast<double>(item.rotation), &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

void DrawListRenderer::drawText(const TextItem& item) {
  if (item.color.a <= 0) return;
  const TextTexture* text = texts_.get(item);
  if (text == nullptr) return;
  const auto w = static_cast<float>(text->width);
  const auto h = static_cast<float>(text->height);
  // Whole pixels keep glyph edges sharp.
  const float x = std::round(alignedStart(item.rect.x, item.rect.w, w, item.hAlign));
  const float y = std::round(alignedStart(item.rect.y, item.rect.h, h, item.vAlign));
  if (text->outline) {
    const auto grow = static_cast<float>(text->outlineWidth);
    tint(text->outline.get(), item.outlineColor.withAlpha(item.outlineColor.a * item.color.a));
    const SDL_FRect around{x - grow, y - grow, w + 2 * grow, h + 2 * grow};
    SDL_RenderCopyF(renderer_, text->outline.get(), nullptr, &around);
  }
  tint(text->texture.get(), item.color);
  const SDL_FRect dest{x, y, w, h};
  SDL_RenderCopyF(renderer_, text->texture.get(), nullptr, &dest);
}

void DrawListRenderer::drawRect(const RectItem& item) {
  if (item.color.a <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b),
                         channel(item.color.a));
  const SDL_FRect rect{item.rect.x, item.rect.y, item.rect.w, item.rect.h};
  SDL_RenderFillRectF(renderer_, &rect);
}

}  // namespace platform::sdl
