#include "art/icon_sprites.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "art/metrics.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;
using metrics::kCellHeight;
using metrics::kCellWidth;

// Rows are faces of a turning drum: the middle faces the player, the outer rows
// are squashed toward the middle and fall into shadow at their outer edge.
struct RowLook {
  const char* name;
  double squash;       // vertical scale relative to the horizontal one
  double anchor;       // where the squashed icon sits: 0 = top of the cell, 1 = bottom
  double shadeTop;     // shadow opacity at the cell's top edge
  double shadeBottom;  // and at its bottom edge
};
constexpr std::array<RowLook, 3> kRows{{
    {"Upper", 0.9, 0.85, 0.55, 0.0},
    {"Mid", 1.0, 0.5, 0.0, 0.0},
    {"Down", 0.9, 0.15, 0.0, 0.55},
}};
constexpr double kCellScale = 0.94;  // a margin inside the cell
constexpr double kLargeScale = 1.1;  // the flashing variant's icon is larger than the cell's

std::string verticalGradient(std::string_view id, std::string_view stops) {
  return fmt::format(R"~(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%">{}</linearGradient>)~", id, stops);
}

std::string stop(double offset, std::string_view colour, double opacity = 1.0) {
  return fmt::format(R"~(<stop offset="{:.3g}" stop-color="{}" stop-opacity="{:.3g}"/>)~", offset, colour, opacity);
}

// Dark reel edges make the five reels read as separate drums.
std::string sideShade(double w, double h) {
  return fmt::format(
      R"~(<defs><linearGradient id="cellSides" x1="0%" y1="0%" x2="100%" y2="0%">{}{}{}{}</linearGradient></defs>)~"
      R"~(<rect width="{:g}" height="{:g}" fill="url(#cellSides)"/>)~",
      stop(0, p::kShadow, 0.45), stop(0.14, p::kShadow, 0), stop(0.86, p::kShadow, 0), stop(1, p::kShadow, 0.45), w, h);
}

std::string drumShade(double w, double h, double top, double bottom) {
  return fmt::format(R"~(<defs>{}</defs><rect width="{:g}" height="{:g}" fill="url(#cellDrum)"/>)~",
                     verticalGradient("cellDrum", stop(0, p::kShadow, top) + stop(0.45, p::kShadow, 0) +
                                                      stop(0.55, p::kShadow, 0) + stop(1, p::kShadow, bottom)),
                     w, h);
}

std::string cellBackground(double w, double h) {
  return fmt::format(R"~(<defs>{}</defs><rect width="{:g}" height="{:g}" fill="url(#cellBg)"/>)~",
                     verticalGradient("cellBg", stop(0, "#f3e3bb") + stop(0.5, p::kCream) + stop(1, "#f0ddb0")), w, h);
}

// The icon centred across a box of w x h, scaled by sx and sy, placed down the box by `anchor`.
std::string fitted(std::string_view icon, double w, double h, double sx, double sy, double anchor) {
  const double x = (w - kCellWidth * sx) / 2;
  const double y = (h - kCellHeight * sy) * anchor;
  return drawing::group(icon, fmt::format("translate({:.2f} {:.2f}) scale({:.3f} {:.3f})", x, y, sx, sy));
}

platform::Sprite rowSprite(int icon, const RowLook& row, std::string_view drawingOfIcon) {
  const double w = kCellWidth, h = kCellHeight;
  std::string body = cellBackground(w, h);
  body += fitted(drawingOfIcon, w, h, kCellScale, kCellScale * row.squash, row.anchor);
  body += sideShade(w, h) + drumShade(w, h, row.shadeTop, row.shadeBottom);
  return svg::sprite(fmt::format("Icon{}{}", icon, row.name), w, h, body);
}

// The flashing variant: lit from behind by a gold glow with a bright ring.
platform::Sprite largeSprite(int icon, const RowLook& row, std::string_view drawingOfIcon) {
  const double w = metrics::kEnlargedCellWidth, h = metrics::kEnlargedCellHeight;
  std::string body = fmt::format(
      R"~(<defs><radialGradient id="glow" cx="50%" cy="50%" r="60%">{}{}{}</radialGradient></defs>)~"
      R"~(<rect x="1.5" y="1.5" width="{:g}" height="{:g}" rx="12" fill="url(#glow)" stroke="{}" stroke-width="3"/>)~"
      R"~(<ellipse cx="{:g}" cy="{:g}" rx="44" ry="38" fill="none" stroke="{}" stroke-width="5" stroke-opacity="0.8"/>)~"
      R"~(<ellipse cx="{:g}" cy="{:g}" rx="44" ry="38" fill="none" stroke="{}" stroke-width="1.5"/>)~",
      stop(0, p::kWhite), stop(0.55, p::kGoldLight), stop(1, p::kOrange), w - 3, h - 3, p::kGoldDeep, w / 2, h / 2,
      p::kWhite, w / 2, h / 2, p::kGold);
  body += fitted(drawingOfIcon, w, h, kLargeScale, kLargeScale * row.squash, row.anchor);
  body += drumShade(w, h, row.shadeTop * 0.5, row.shadeBottom * 0.5);
  return svg::sprite(fmt::format("Icon{}{}Large", icon, row.name), w, h, body);
}

// A blurred strip of icons running down a reel: every icon is drawn as a few
// stretched translucent copies trailing upward, since the rasteriser has no blur.
constexpr std::array<int, 4> kSpinStrip{7, 2, 9, 4};

platform::Sprite spinFrame(int frame, const std::array<std::string, kIconCount>& icons) {
  const double w = kCellWidth, h = metrics::kReelWindowHeight;
  const double period = kCellHeight * static_cast<double>(kSpinStrip.size());
  const double offset = period * frame / kReelSpinFrames;
  const int strip = static_cast<int>(kSpinStrip.size());
  std::string body = cellBackground(w, h);
  // Slots from one strip above the window (the offset moves them down) to its bottom.
  for (int slot = -strip; slot * kCellHeight < h; ++slot) {
    const double y = slot * kCellHeight + offset;
    if (y <= -kCellHeight * 1.4 || y >= h) continue;
    const auto& icon = icons[static_cast<std::size_t>(kSpinStrip[static_cast<std::size_t>((slot + strip) % strip)])];
    constexpr std::array<std::pair<double, double>, 3> kTrail{{{-22, 0.22}, {-11, 0.35}, {0, 0.55}}};
    for (const auto& [dy, opacity] : kTrail) {
      body += drawing::group(icon, fmt::format("translate(4 {:.2f}) scale(0.91 1.3)", y + dy - 6), opacity);
    }
  }
  body += fmt::format(R"~(<g fill="{}" fill-opacity="0.35">)~", p::kWhite);
  for (int streak = 0; streak < 5; ++streak) {
    const double x = 12 + streak * 17;
    const double y = std::fmod(offset * 1.7 + streak * 53, h);
    body += fmt::format(R"~(<rect x="{:g}" y="{:.1f}" width="2" height="46" rx="1"/>)~", x, y - 23);
  }
  body += "</g>";
  body += sideShade(w, h) + drumShade(w, h, 0.75, 0.75);
  return svg::sprite(fmt::format("ReelSpin{}", frame), w, h, body);
}

// The frame round a reel the machine makes the player wait for: a soft gold halo and a bright rim.
platform::Sprite glowFrame() {
  constexpr double kMargin = 8;
  const double w = kCellWidth + 2 * kMargin, h = metrics::kReelWindowHeight + 2 * kMargin;
  std::string body;
  constexpr std::array<std::pair<double, double>, 4> kHalo{{{14, 0.12}, {9, 0.2}, {5, 0.35}, {2.5, 0.95}}};
  for (const auto& [width, opacity] : kHalo) {
    body +=
        fmt::format(R"~(<rect x="{m:g}" y="{m:g}" width="{w:g}" height="{h:g}" rx="10" fill="none" stroke="{c}" )~"
                    R"~(stroke-width="{s:g}" stroke-opacity="{o:g}"/>)~",
                    fmt::arg("m", kMargin), fmt::arg("w", w - 2 * kMargin), fmt::arg("h", h - 2 * kMargin),
                    fmt::arg("c", width < 3 ? p::kGoldLight : p::kGold), fmt::arg("s", width), fmt::arg("o", opacity));
  }
  return svg::sprite("ReelGlow", w, h, body);
}

// The plate a winning line's caption reads on, over the foot of the reels.
platform::Sprite captionPlate() {
  constexpr double w = 420, h = 36;
  return svg::sprite("WinCaptionPlate", w, h,
                     fmt::format(R"~(<rect x="1.5" y="1.5" width="{:g}" height="{:g}" rx="16" fill="{}" )~"
                                 R"~(fill-opacity="0.82" stroke="{}" stroke-width="3"/>)~",
                                 w - 3, h - 3, p::kInk, p::kGold));
}

}  // namespace

void addIconSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  std::array<std::string, kIconCount> icons;
  for (int i = 0; i < kIconCount; ++i) {
    icons[static_cast<std::size_t>(i)] = drawing::assetBody(assets, fmt::format("icons/icon{}.svg", i));
    catalogue.add(svg::sprite(fmt::format("Icon{}", i), kCellWidth, kCellHeight, icons[static_cast<std::size_t>(i)]));
  }
  for (const auto& row : kRows) {
    std::vector<platform::SpriteRef> normal, large;
    for (int i = 0; i < kIconCount; ++i) {
      normal.push_back(catalogue.add(rowSprite(i, row, icons[static_cast<std::size_t>(i)])));
    }
    for (int i = 0; i < kIconCount; ++i) {
      large.push_back(catalogue.add(largeSprite(i, row, icons[static_cast<std::size_t>(i)])));
    }
    catalogue.addArray(fmt::format("{}Sprites", row.name), std::move(normal));
    catalogue.addArray(fmt::format("{}SpritesLarge", row.name), std::move(large));
  }
  std::vector<platform::SpriteRef> spin;
  for (int frame = 0; frame < kReelSpinFrames; ++frame) spin.push_back(catalogue.add(spinFrame(frame, icons)));
  catalogue.addArray("ReelSpin", std::move(spin));
  catalogue.add(glowFrame());
  catalogue.add(captionPlate());
}

}  // namespace art
