/*
 * Draws the speed sprites as SVG text and registers them, singly and as one array. For each row of
 * kSpeeds, addSpeedSprites joins a pill and its chevrons, the chevrons last so they paint on top,
 * and wraps them in a document of the toggle's size. Both helpers measure from the same width and
 * height constants, so the two layers stay aligned.
 */
#include "art/speed_sprites.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "art/button_art.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;

struct SpeedArt {
  std::string_view name;
  int chevrons;
  double spacing;  // between the chevrons' tips: closer reads as faster
  Tint tint;
};

constexpr std::array kSpeeds = {
    SpeedArt{"SpeedNormal", 1, 0, tints::kTeal},
    SpeedArt{"SpeedQuick", 2, 9, tints::kOrange},
    SpeedArt{"SpeedTurbo", 3, 7, tints::kRed},
};

// The pill the chevrons sit on: a gold rim round a body in the speed's colour, with a shine.
std::string pill(const Tint& tint) {
  constexpr double w = kSpeedToggleWidth, h = kSpeedToggleHeight;
  // The placeholders take their arguments strictly in order, so a shape that is added or moved
  // needs its arguments moved with it.
  return fmt::format(
      R"~(<defs><linearGradient id="speedBody" x1="0%" y1="0%" x2="0%" y2="100%">)~"
      R"~(<stop offset="0" stop-color="{}"/><stop offset="0.55" stop-color="{}"/><stop offset="1" stop-color="{}"/>)~"
      R"~(</linearGradient><linearGradient id="speedRim" x1="0%" y1="0%" x2="0%" y2="100%">)~"
      R"~(<stop offset="0" stop-color="{}"/><stop offset="0.5" stop-color="{}"/><stop offset="1" stop-color="{}"/>)~"
      R"~(</linearGradient></defs>)~"
      R"~(<rect x="3" y="5" width="{:g}" height="{:g}" rx="13" fill="{}" fill-opacity="0.45"/>)~"
      R"~(<rect x="1.5" y="1.5" width="{:g}" height="{:g}" rx="13" fill="url(#speedRim)" stroke="{}" stroke-width="2"/>)~"
      R"~(<rect x="5" y="4.5" width="{:g}" height="{:g}" rx="10" fill="url(#speedBody)" stroke="{}" stroke-width="1.2"/>)~"
      R"~(<path d="M12,6.5 H{:g} Q{:g},6.5 {:g},11 Q{:g},14 8,11 Q8.5,6.5 12,6.5 Z" fill="{}" fill-opacity="0.35"/>)~",
      tint.light, tint.mid, tint.deep, p::kGoldLight, p::kGold, p::kGoldDeep, w - 5, h - 6, p::kShadow, w - 4, h - 5,
      p::kInk, w - 10, h - 10.5, p::kInk, w - 12, w - 8, w - 8, w / 2, p::kWhite);
}

// `count` chevrons pointing right, centred, their tips `spacing` apart: ink under gold.
std::string chevrons(int count, double spacing) {
  constexpr double cx = kSpeedToggleWidth / 2.0, cy = kSpeedToggleHeight / 2.0;
  constexpr double reach = 6, half = 7;  // from a chevron's tip back to its arms' ends
  const double span = spacing * (count - 1);
  std::string body;
  // All the ink is drawn before any gold, so one chevron's outline cannot cover its neighbour's
  // gold; the wider stroke leaves 1.65 of ink on each side.
  for (const auto& [colour, width] : {std::pair{p::kInk, 6.5}, std::pair{p::kGoldLight, 3.2}}) {
    body += fmt::format(R"~(<g fill="none" stroke="{}" stroke-width="{:g}" stroke-linecap="round" )~"
                        R"~(stroke-linejoin="round">)~",
                        colour, width);
    for (int i = 0; i < count; ++i) {
      // Adding half the reach centres the whole shape, arms included: three chevrons 7 apart have
      // tips at 19, 26 and 33 and start at 13, so their middle is 23, half of 46.
      const double tip = cx + reach / 2 - span / 2 + spacing * i;
      body += fmt::format(R"~(<polyline points="{:g},{:g} {:g},{:g} {:g},{:g}"/>)~", tip - reach, cy - half, tip, cy,
                          tip - reach, cy + half);
    }
    body += "</g>";
  }
  return body;
}

}  // namespace

void addSpeedSprites(SpriteCatalogue& catalogue) {
  std::vector<platform::SpriteRef> bySpeed;
  // A row's position in kSpeeds becomes its index in the array. The reference add returns may
  // dangle after the next add, so it is copied at once.
  for (const SpeedArt& speed : kSpeeds)
    bySpeed.push_back(catalogue.add(svg::sprite(std::string(speed.name), kSpeedToggleWidth, kSpeedToggleHeight,
                                                pill(speed.tint) + chevrons(speed.chevrons, speed.spacing))));
  catalogue.addArray("SpeedSprites", std::move(bySpeed));
}

}  // namespace art
