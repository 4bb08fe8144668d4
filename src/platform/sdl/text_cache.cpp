/*
 * Renders text to white textures and caches them. get() turns an item into a key of whole pixels
 * and a point size, and render() lays the lines out, shrinks the font if asked and paints the
 * glyphs, then a second time for an outline. Both paintings share one layout, so they line up when
 * the outline is drawn `outlineWidth` further left and up.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/text_layout.h"

namespace platform::sdl {
namespace {

constexpr int kSmallestShrunkPoint = 4;

struct Laidout {
  std::vector<std::string> lines;
  int width = 0;
  int height = 0;
};

int textWidth(TTF_Font* font, std::string_view text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  const std::string copy(text);
  TTF_SizeUTF8(font, copy.c_str(), &w, &h);
  return w;
}

Laidout layOut(TTF_Font* font, const std::string& text, float maxWidth) {
  Laidout out;
  out.lines = breakLines(text, maxWidth, [font](std::string_view s) { return static_cast<float>(textWidth(font, s)); });
  for (const auto& line : out.lines) out.width = std::max(out.width, textWidth(font, line));
  const auto count = static_cast<int>(out.lines.size());
  // The last line takes the font's full height and the others one line skip: 3 lines with a skip
  // of 20 and a height of 24 take 64.
  out.height = (count - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
  return out;
}

// The lines in white, placed by `font`'s metrics; `glyphs` draws them (the same font, or
// its outlined twin whose glyphs are `outline` pixels larger on every side).
TexturePtr paint(SDL_Renderer* renderer, const Laidout& laid, TTF_Font* font, TTF_Font* glyphs, int outline,
                 HAlign align) {
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, laid.width + 2 * outline, laid.height + 2 * outline, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) return nullptr;
  SDL_FillRect(canvas.get(), nullptr, 0);
  const int lineSkip = TTF_FontLineSkip(font);
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    const std::string& text = laid.lines[i];
    if (text.empty()) continue;
    SurfacePtr line(TTF_RenderUTF8_Blended(glyphs, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!line) continue;
    // Measured with the plain font even for outlined glyphs, so both paintings get the same x.
    const int width = textWidth(font, text);
    int x = 0;
    if (align == HAlign::Center) x = (laid.width - width) / 2;
    if (align == HAlign::Right) x = laid.width - width;
    SDL_Rect at{x, static_cast<int>(i) * lineSkip, line->w, line->h};
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(line.get(), nullptr, canvas.get(), &at);
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, canvas.get()));
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

const TextTexture* TextCache::get(const TextItem& item) {
  if (item.text.empty() || item.fontSize <= 0) return nullptr;
  // The font size is a line height in pixels: 24 at 1.2 per point gives point size 20.
  const auto pointSize = std::max(1, static_cast<int>(std::lround(item.fontSize / fonts_.lineSkipPerPoint(item.bold))));
  const bool boxed = item.overflow != TextOverflow::Overflow;
  // Box sizes a mode does not use are 0, so items that differ only there share a texture.
  Key key{item.text,
          pointSize,
          item.bold,
          item.overflow,
          item.hAlign,
          boxed ? std::max(1, static_cast<int>(std::lround(item.rect.w))) : 0,
          item.overflow == TextOverflow::Shrink ? std::max(1, static_cast<int>(std::lround(item.rect.h))) : 0,
          item.outline > 0 ? std::max(1, static_cast<int>(std::lround(item.outline))) : 0};
  // A failed rendering is cached without a texture and answers nullptr here instead of being tried
  // again.
  if (auto* found = cache_.find(key)) return found->texture ? found : nullptr;
  TextTexture rendered = render(key);
  auto& stored = cache_.insert(std::move(key), std::move(rendered));
  return stored.texture ? &stored : nullptr;
}

TextTexture TextCache::render(const Key& key) {
  int pointSize = key.pointSize;
  TTF_Font* font = fonts_.font(pointSize, key.bold);
  Laidout laid = layOut(font, key.text, static_cast<float>(key.boxWidth));
  if (key.overflow == TextOverflow::Shrink) {
    // Each round lays the text out again, since a smaller font can break elsewhere: 20 goes to 18,
    // 16, 14, 12. The division rounds down, so the size falls until the text fits or it reaches 4,
    // where text may still be too big.
    while ((laid.width > key.boxWidth || laid.height > key.boxHeight) && pointSize > kSmallestShrunkPoint) {
      pointSize = std::max(kSmallestShrunkPoint, pointSize * 9 / 10);
      font = fonts_.font(pointSize, key.bold);
      laid = layOut(font, key.text, static_cast<float>(key.boxWidth));
    }
  }
  // Text of newlines alone has no width, so there is nothing to paint.
  if (laid.width <= 0) return {};

  TextTexture out;
  out.width = laid.width;
  out.height = laid.height;
  out.texture = paint(renderer_, laid, font, font, 0, key.align);
  if (key.outline > 0 && out.texture) {
    out.outline = paint(renderer_, laid, font, fonts_.font(pointSize, key.bold, key.outline), key.outline, key.align);
    out.outlineWidth = out.outline ? key.outline : 0;
  }
  if (!out.texture) return {};
  return out;
}

}  // namespace platform::sdl
