/*
 * Draws the overlay that lights each line across the reels and the numbered tabs standing beside
 * them. One loop over the line numbers builds an overlay, a lit tab and a dark tab per line, and
 * the three arrays handed to the catalogue share that index. Overlays come in two shapes: a path
 * through the cells, read from the engine's line table, or a frame round a whole reel. Overlay and
 * lit tab take their colour from the same lookup, and tab drawing and tab placement split the
 * lines at the same left-hand count.
 */
#include "art/payline_sprites.h"

#include <fmt/format.h>

#include <iterator>
#include <memory>
#include <string>

#include "art/metrics.h"
#include "art/palette.h"
#include "art/svg_compose.h"
#include "engine/slot_defs.h"

namespace art {
namespace {

namespace m = metrics;

// Neighbouring line numbers get far-apart hues so overlapping lit lines stay tellable apart.
constexpr std::array<std::string_view, kLineCount> kLineColours = {
    "#ff3b3b", "#3bd1ff", "#ffd23b", "#4cff5a", "#ff5ce1", "#ff8a1f", "#7a6bff", "#b8ff3b", "#ff4f8f",
    "#1fffd2", "#ffb0b0", "#3b7bff", "#e8ff7a", "#c04dff", "#ff9f6b", "#5affa0", "#ffe0f5", "#00b3ff",
    "#ffa600", "#ff2fa0", "#f2f2f2", "#ffe27a", "#9ff5ea", "#ffc7ff", "#c7ffb0",
};

constexpr int kLeftIndicators = 13;

std::string payLineDrawing(int line) {
  const auto& rows = engine::SlotDefs::line[line];
  // Runs in from the window edge at the first and last reel's row, through every cell centre.
  std::string points = fmt::format("0,{}", m::cellCentreY(rows[0]));
  for (int reel = 0; reel < m::kReels; ++reel) {
    // With row 1 on every reel the points run 0,120 46,120 138,120 and so on to 414,120 460,120.
    points += fmt::format(" {},{}", m::cellCentreX(reel), m::cellCentreY(rows[reel]));
  }
  points += fmt::format(" {},{}", m::kReelWindowWidth, m::cellCentreY(rows[m::kReels - 1]));
  std::string dots;
  for (int reel = 0; reel < m::kReels; ++reel) {
    dots += fmt::format(R"~(<circle cx="{}" cy="{}" r="6" fill="{}" stroke="{}" stroke-width="2.5"/>)~",
                        m::cellCentreX(reel), m::cellCentreY(rows[reel]), lineColour(line), palette::kInk);
  }
  // Later shapes paint over earlier ones: a wide dark edge, the colour, a thin white shine, then
  // the dots on top of the line.
  return fmt::format(R"~(<g fill="none" stroke-linejoin="round" stroke-linecap="round">)~"
                     R"~(<polyline points="{0}" stroke="{1}" stroke-opacity="0.55" stroke-width="11"/>)~"
                     R"~(<polyline points="{0}" stroke="{2}" stroke-width="6"/>)~"
                     R"~(<polyline points="{0}" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.5"/></g>{3})~",
                     points, palette::kInk, lineColour(line), dots);
}

// Frames one reel, inset 4 pixels on each side: reel 2 starts at x = 188 and is 84 wide inside its
// 92-pixel column.
std::string columnLineDrawing(int reel) {
  const int x = reel * m::kCellWidth + 4;
  const int w = m::kCellWidth - 8;
  const int h = m::kReelWindowHeight - 8;
  return fmt::format(
      R"~(<g fill="none"><rect x="{0}" y="4" width="{1}" height="{2}" rx="10" stroke="{3}" stroke-opacity="0.55" )~"
      R"~(stroke-width="10"/><rect x="{0}" y="4" width="{1}" height="{2}" rx="10" stroke="{4}" stroke-width="5"/>)~"
      R"~(<rect x="{0}" y="4" width="{1}" height="{2}" rx="10" stroke="#ffffff" stroke-opacity="0.6" )~"
      R"~(stroke-width="1.5"/></g>)~",
      x, w, h, palette::kInk, lineColour(20 + reel));
}

// A tab with a point towards the reels; the dark variant keeps a hint of the line's colour.
platform::SpriteRef indicator(int line, bool lit) {
  const bool left = line < kLeftIndicators;
  const float w = kIndicatorWidth;
  const float h = kIndicatorHeight;
  // The two outlines mirror each other across the 30-pixel width: the left tab's tip is at x =
  // 28.5, the right one's at 1.5.
  const std::string outline = left ? fmt::format("M2,2 H{0} L{1},{2} L{0},{3} H2 Z", w - 8, w - 1.5f, h / 2, h - 2)
                                   : fmt::format("M{0},2 H8 L1.5,{1} L8,{2} H{0} Z", w - 2, h / 2, h - 2);
  const auto colour = lit ? lineColour(line) : palette::kJungleDeep;
  const std::string drawing = fmt::format(
      R"~(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#ffffff" )~"
      R"~(stop-opacity="{3}"/><stop offset="1" stop-color="#000000" stop-opacity="0.25"/></linearGradient></defs>)~"
      R"~(<path d="{0}" fill="{1}" stroke="{2}" stroke-width="2" stroke-linejoin="round"/>)~"
      R"~(<path d="{0}" fill="url(#g)"/>)~",
      outline, colour, palette::kInk, lit ? 0.55 : 0.15);
  auto sprite = svg::sprite(fmt::format("{}{}", lit ? "LineIndicator" : "LineIndicatorDark", line), w, h, drawing);
  // Lines count from 0 in code but from 1 for the player. The number sits off centre, away from
  // the point, over the tab's flat part.
  sprite.captions.push_back({.text = std::to_string(line + 1),
                             .x = left ? 0.42f : 0.58f,
                             .y = 0.5f,
                             .size = 8.5f,
                             .rgba = lit ? 0xffffffffu : 0x9fb8a8ffu,
                             .outlineRgba = 0x14201affu,
                             .outline = lit ? 2.0f : 1.0f});
  return std::make_shared<const platform::Sprite>(std::move(sprite));
}

}  // namespace

// at() throws std::out_of_range for a line outside the table, negative ones included.
std::string_view lineColour(int line) { return kLineColours.at(line); }

CanvasPoint lineIndicatorCentre(int line) {
  const bool left = line < kLeftIndicators;
  const int slot = left ? line : line - kLeftIndicators;
  // Divided as float, giving about 18.46 pixels per tab; whole-number division would give 18 and
  // leave the column some 6 pixels short of the window. Tabs are 17 high, so neighbours don't
  // touch.
  const float pitch = static_cast<float>(m::kReelWindowHeight) / kLeftIndicators;
  const float x = left ? m::kReelWindowLeft - kIndicatorWidth / 2 - 3
                       : m::kReelWindowLeft + m::kReelWindowWidth + kIndicatorWidth / 2 + 3;
  // The right column has one tab fewer; centre it against the left one.
  const float y = m::kReelWindowTop + pitch * (static_cast<float>(slot) + (left ? 0.5f : 1.0f));
  return {x, y};
}

void addPaylineSprites(SpriteCatalogue& catalogue) {
  std::vector<platform::SpriteRef> lines;
  std::vector<platform::SpriteRef> lit;
  std::vector<platform::SpriteRef> dark;
  for (int line = 0; line < kLineCount; ++line) {
    // Column lines take their reel from the engine and never read rows from the line table.
    const auto drawing = engine::isColumnLine(line) ? columnLineDrawing(engine::columnOf(line)) : payLineDrawing(line);
    lines.push_back(std::make_shared<const platform::Sprite>(
        svg::sprite(fmt::format("PayLine{}", line), m::kReelWindowWidth, m::kReelWindowHeight, drawing)));
    lit.push_back(indicator(line, true));
    dark.push_back(indicator(line, false));
  }
  catalogue.addArray("PayLines", std::move(lines));
  catalogue.addArray("LineIndicators", std::move(lit));
  catalogue.addArray("LineIndicatorsDark", std::move(dark));
}

}  // namespace art
