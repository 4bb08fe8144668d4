/*
 * Turns a draw list into SDL calls in two passes. beginFrame() works out which pixels each item
 * may touch and which it fully hides; drawAreas() uses both to skip items that miss an area or lie
 * buried under an opaque one. Placement and list are matched by index, so the list must not change
 * between the two calls. Cached textures keep their colour and alpha modulation from one draw to
 * the next, so the sprite and text paths set it before each copy.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::sdl {
namespace {

constexpr std::size_t kFontSizesKept = 48;
constexpr Color kPlaceholder{1, 0, 1, 1};

// Rounds to nearest, so 0.5 gives 128 and an alpha of 0.999 gives 255. The opacity tests compare
// this result with 255, and so agree with the value SDL receives.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Right and bottom are exclusive: left 10 and right 30 make a width of 20.
SDL_Rect clipOf(const PixelBox& box) { return {box.left, box.top, box.right - box.left, box.bottom - box.top}; }

void tint(SDL_Texture* texture, const Color& color) {
  SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(texture, channel(color.a));
}

// Where content `used` long starts in `room` that begins at `start`.
float alignedStart(float start, float room, float used, HAlign align) {
  // With start 10, room 100 and used 40, centred content starts at 40 and right-aligned content at
  // 70. Content longer than the room gets a negative remainder and hangs over both ends equally
  // when centred.
  if (align == HAlign::Center) return start + (room - used) / 2;
  return align == HAlign::Right ? start + room - used : start;
}

float alignedStart(float start, float room, float used, VAlign align) {
  if (align == VAlign::Middle) return start + (room - used) / 2;
  return align == VAlign::Bottom ? start + room - used : start;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontSet& fonts, Log& log, const RasterStore* store)
    : renderer_(renderer), fonts_(fonts), sprites_(renderer, fonts, log, store), texts_(renderer, fonts) {
  makePlaceholder();
}

void DrawListRenderer::makePlaceholder() {
  // Dropped first, so that a failure in any step below leaves null and reaches the throw.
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
  const Placement placed = beginFrame(list);
  drawAreas(list, placed, {PixelBox{0, 0, list.screenWidth, list.screenHeight}});
  endFrame();
}

DrawListRenderer::Placement DrawListRenderer::beginFrame(const DrawList& list) {
  sprites_.prepare(list.items);  // side by side, before the walk below asks for them one by one
  Placement placed;
  placed.bounds.reserve(list.items.size());
  placed.covers.reserve(list.items.size());
  for (const DrawItem& item : list.items) {
    PixelBox bounds, cover;
    if (const auto* sprite = std::get_if<SpriteItem>(&item)) {
      bounds = spriteBounds(*sprite);
      // An unrotated sprite hides what is below it under the same conditions that make
      // drawSprite() switch blending off. A turned one leaves the corners of its dest open, so it
      // gets no cover.
      if (!bounds.empty() && sprite->rotation == 0 && channel(sprite->tint.a) == 255 &&
          sprites_.get(sprite->sprite, sprite->dest.w, sprite->dest.h).opaque)
        cover = boxInside(sprite->dest);
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      if (rect->color.a > 0) bounds = boxAround(rect->rect, 1);
      if (channel(rect->color.a) == 255) cover = boxInside(rect->rect);
    } else {
      const auto& textItem = std::get<TextItem>(item);
      // Asked for on every frame, drawn or not, so the cache keeps what the list still shows.
      if (const TextTexture* text = textItem.color.a > 0 ? texts_.get(textItem) : nullptr) {
        // The same placement drawText() uses, widened by the outline, so the bounds hold what is
        // drawn. Text sets no cover, because the background shows between its glyphs.
        const SDL_FRect at = textPlace(textItem, *text);
        bounds = boxAround({at.x, at.y, at.w, at.h}, text->outline ? text->outlineWidth : 0);
      }
    }
    placed.bounds.push_back(bounds);
    placed.covers.push_back(cover);
  }
  return placed;
}

void DrawListRenderer::drawAreas(const DrawList& list, const Placement& placed, const std::vector<PixelBox>& areas) {
  struct Area {
    PixelBox box;
    SDL_Rect clip;
    std::size_t first;  // the first item drawn into it
  };
  std::vector<Area> parts;
  parts.reserve(areas.size());
  // The black fill must overwrite what the target holds, not mix with it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const PixelBox& box : areas) {
    if (box.empty()) continue;
    Area& area = parts.emplace_back(Area{box, clipOf(box), 0});
    // Searches from the top down for an item that hides the whole box. If item 3 of 5 does, the
    // loop stops with i at 4 and `first` becomes 3, so items 0 to 2 are skipped. With i at 0 no
    // item hides it, and the area is cleared to black before drawing from item 0.
    std::size_t i = list.items.size();
    while (i > 0 && !placed.covers[i - 1].holds(box)) --i;
    if (i > 0) {
      area.first = i - 1;  // nothing under it shows, so nothing under it is drawn
    } else {
      SDL_RenderSetClipRect(renderer_, &area.clip);
      SDL_RenderFillRect(renderer_, &area.clip);
    }
  }
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    // An item is drawn once for each area it touches, cut to that area. Overlapping areas would
    // blend a translucent item twice where they meet.
    for (const Area& area : parts) {
      if (i < area.first || !placed.bounds[i].overlaps(area.box)) continue;
      SDL_RenderSetClipRect(renderer_, &area.clip);
      drawItem(list.items[i]);
    }
  }
  // The clip is renderer state and would otherwise cut whatever the caller draws next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::endFrame() {
  sprites_.endFrame();
  texts_.endFrame();
  fonts_.trim(kFontSizesKept);
}

void DrawListRenderer::drawItem(const DrawItem& item) {
  std::visit(
      [this](const auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, SpriteItem>) drawSprite(it);
        if constexpr (std::is_same_v<T, TextItem>) drawText(it);
        if constexpr (std::is_same_v<T, RectItem>) drawRect(it);
      },
      item);
}

void DrawListRenderer::drawSprite(const SpriteItem& item) {
  if (item.dest.w <= 0 || item.dest.h <= 0 || item.tint.a <= 0) return;
  const SpriteCache::Raster raster = sprites_.get(item.sprite, item.dest.w, item.dest.h);
  SDL_Texture* texture = raster.texture;
  Color color = item.tint;
  // The white pixel is stretched over dest in magenta, keeping the item's alpha so that it fades
  // as the sprite would.
  if (texture == nullptr) {
    texture = white_.get();
    color = kPlaceholder.withAlpha(item.tint.a);
  }
  tint(texture, color);
  // An opaque picture drawn at full strength replaces what is under it: no blending to do.
  const bool replaces = raster.opaque && channel(item.tint.a) == 255;
  // Set on every draw because the mode stays with the texture, and the same one may be drawn faded
  // next time.
  SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect dest{item.dest.x, item.dest.y, item.dest.w, item.dest.h};
  // SDL measures the pivot from the top left corner of dest, not of the screen.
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
  const SDL_FRect dest = textPlace(item, *text);
  if (text->outline) {
    const auto grow = static_cast<float>(text->outlineWidth);
    // The alphas multiply, so the outline fades with its text: 0.8 under a text alpha of 0.5 is
    // drawn at 0.4.
    tint(text->outline.get(), item.outlineColor.withAlpha(item.outlineColor.a * item.color.a));
    // Drawn before the text so that it lies beneath. For text of 100 x 20 at (50, 10) and an
    // outline of 2, this is 104 x 24 at (48, 8).
    const SDL_FRect around{dest.x - grow, dest.y - grow, dest.w + 2 * grow, dest.h + 2 * grow};
    SDL_RenderCopyF(renderer_, text->outline.get(), nullptr, &around);
  }
  tint(text->texture.get(), item.color);
  SDL_RenderCopyF(renderer_, text->texture.get(), nullptr, &dest);
}

SDL_FRect DrawListRenderer::textPlace(const TextItem& item, const TextTexture& text) const {
  // The texture's own size is used, so text is never stretched to fit its rect.
  const auto w = static_cast<float>(text.width);
  const auto h = static_cast<float>(text.height);
  // Whole pixels keep glyph edges sharp.
  return {std::round(alignedStart(item.rect.x, item.rect.w, w, item.hAlign)),
          std::round(alignedStart(item.rect.y, item.rect.h, h, item.vAlign)), w, h};
}

void DrawListRenderer::drawRect(const RectItem& item) {
  if (item.color.a <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(item.color.r), channel(item.color.g), channel(item.color.b),
                         channel(item.color.a));
  // Cut to the target first: the software renderer drops a fill that reaches far past its edges.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // On a target 800 wide, a rect at x -50 with width 200 is cut to 0..150. One wholly outside ends
  // with right <= left or bottom <= top and is skipped.
  const float left = std::max(item.rect.x, 0.0f), top = std::max(item.rect.y, 0.0f);
  const float right = std::min(item.rect.x + item.rect.w, static_cast<float>(width));
  const float bottom = std::min(item.rect.y + item.rect.h, static_cast<float>(height));
  if (right <= left || bottom <= top) return;
  const SDL_FRect rect{left, top, right - left, bottom - top};
  SDL_RenderFillRectF(renderer_, &rect);
}

}  // namespace platform::sdl
