/*
 * Draws the roulette wheel entirely in code, as looping spin frames and as one resting wheel for
 * each multiplier. Both kinds stack the same layers from back to front: rim, coloured segments,
 * studs, then hub and pointer. A single turn angle moves segments and studs together while the
 * pointer stays fixed at the top. Resting wheels add number captions, which spinning ones leave
 * out.
 */
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/bonus_sprites.h"
#include "art/drawing.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;

constexpr double kSize = 220;
constexpr double kCentre = kSize / 2;
constexpr double kOuter = 96;  // segments run from the hub to here
constexpr double kHub = 34;
constexpr double kNumberRadius = 74;
// The three-colour cycle closes around the wheel only if the face count is a multiple of three;
// otherwise the pattern breaks where the last segment meets the first.
constexpr double kSegment = 360.0 / kRouletteFaces;
// Three colours repeat, so a turn of three segments loops the spin seamlessly.
constexpr std::array<std::string_view, 3> kSegmentColours{p::kMagenta, p::kTeal, p::kOrange};

struct Point {
  double x, y;
};
// Angles in degrees clockwise from the top, as the pointer sees them.
Point onCircle(double radius, double degrees) {
  // SVG y grows downwards, hence the minus on the cosine: radius 96 at 0 degrees gives (110, 14),
  // and at 90 degrees (206, 110).
  const double a = degrees * std::numbers::pi / 180;
  return {kCentre + radius * std::sin(a), kCentre - radius * std::cos(a)};
}

// Each segment is a ring slice: clockwise along the outer edge, in to the hub, then back
// anticlockwise. The large-arc flag is 0, so a slice must span less than 180 degrees.
std::string segments(double turn, double opacity) {
  std::string out = opacity < 1 ? fmt::format(R"~(<g opacity="{:.2f}">)~", opacity) : "<g>";
  for (int i = 0; i < kRouletteFaces; ++i) {
    const double from = i * kSegment + turn, to = from + kSegment;
    const auto a = onCircle(kOuter, from), b = onCircle(kOuter, to), c = onCircle(kHub, to), d = onCircle(kHub, from);
    out += fmt::format(
        R"~(<path d="M{:.1f} {:.1f}A{:g} {:g} 0 0 1 {:.1f} {:.1f}L{:.1f} {:.1f}A{:g} {:g} 0 0 0 {:.1f} {:.1f}Z" fill="{}" stroke="{}" stroke-width="1.5"/>)~",
        a.x, a.y, kOuter, kOuter, b.x, b.y, c.x, c.y, kHub, kHub, d.x, d.y, kSegmentColours[i % 3], p::kGoldLight);
  }
  return out + "</g>";
}

std::string rim() {
  return fmt::format(
      R"~(<defs><linearGradient id="wheelRim" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="0.5" stop-color="{1}"/><stop offset="1" stop-color="{2}"/></linearGradient></defs>)~"
      R"~(<ellipse cx="{3:g}" cy="{4:g}" rx="107" ry="105" fill="{5}" fill-opacity="0.4"/>)~"
      R"~(<circle cx="{6:g}" cy="{6:g}" r="106" fill="url(#wheelRim)" stroke="{7}" stroke-width="3"/>)~",
      p::kGoldLight, p::kGold, p::kGoldDeep, kCentre + 3, kCentre + 5, p::kShadow, kCentre, p::kInk);
}

// Radius 101 centres the studs on the gold band between the segments' edge at 96 and the rim's at
// 106, one at each segment boundary.
std::string studs(double turn) {
  std::string out = fmt::format(R"~(<g fill="{}" stroke="{}" stroke-width="1">)~", p::kCream, p::kGoldDeep);
  for (int i = 0; i < kRouletteFaces; ++i) {
    const auto s = onCircle(101, i * kSegment + turn);
    out += fmt::format(R"~(<circle cx="{:.1f}" cy="{:.1f}" r="2.2"/>)~", s.x, s.y);
  }
  return out + "</g>";
}

std::string hubAndPointer() {
  return fmt::format(
      R"~(<defs><radialGradient id="wheelHub" cx="40%" cy="35%" r="70%"><stop offset="0" stop-color="{0}"/><stop offset="0.5" stop-color="{1}"/><stop offset="1" stop-color="{2}"/></radialGradient></defs>)~"
      R"~(<circle cx="{3:g}" cy="{3:g}" r="{4:g}" fill="url(#wheelHub)" stroke="{5}" stroke-width="2.5"/>)~"
      R"~(<path d="M{3:g} 22 L{6:g} 2 L{7:g} 2 Z" fill="{8}" stroke="{5}" stroke-width="2.5" stroke-linejoin="round"/>)~"
      R"~(<circle cx="{3:g}" cy="6" r="3" fill="{9}"/>)~",
      p::kCream, p::kGold, p::kGoldDeep, kCentre, kHub, p::kInk, kCentre - 11, kCentre + 11, p::kRed, p::kWhite);
}

// A wheel at rest with multiplier m under the pointer and shown large in the hub.
platform::Sprite face(int m) {
  // Turns the wheel back so the middle of segment m lies at the top. For m = 3 that is minus 2.5
  // segments.
  const double turn = -((m - 1) * kSegment + kSegment / 2);
  const auto top = onCircle(kOuter, -kSegment / 2), topEnd = onCircle(kOuter, kSegment / 2);
  std::string body = rim() + segments(turn, 1) + studs(turn);
  body += fmt::format(
      R"~(<path d="M{:.1f} {:.1f}A{:g} {:g} 0 0 1 {:.1f} {:.1f}L{:g} {:g}Z" fill="{}" fill-opacity="0.45" stroke="{}" stroke-width="3"/>)~",
      top.x, top.y, kOuter, kOuter, topEnd.x, topEnd.y, kCentre, kCentre, p::kWhite, p::kWhite);
  // Goes on after the highlight, whose wedge starts at the wheel's centre, so the hub hides its
  // inner part.
  body += hubAndPointer();
  auto sprite = svg::sprite(fmt::format("RouletteFace{}", m), kSize, kSize, body);
  for (int n = 1; n <= kRouletteFaces; ++n) {
    // The same turn carries the numbers along: label n ends up n - m segments clockwise from the
    // pointer, so label m is exactly under it. Caption positions are fractions of the sprite with
    // y measured upwards, hence the flip below.
    const auto at = onCircle(kNumberRadius, (n - 1) * kSegment + kSegment / 2 + turn);
    sprite.captions.push_back(drawing::caption(std::to_string(n), 8.5f, p::kWhite, p::kInk, 1.5f,
                                               static_cast<float>(at.x / kSize), static_cast<float>(1 - at.y / kSize)));
  }
  sprite.captions.push_back(drawing::caption(fmt::format("×{}", m), 17, p::kRed, p::kCream, 2));
  return sprite;
}

// A spinning wheel: a translucent trailing copy of the segments fakes the motion blur.
platform::Sprite spinFrame(int frame) {
  // The frames divide a turn of three segments evenly and stop one step short of it, because the
  // full turn would repeat frame 0. kSegment is a double, so the division keeps its fraction.
  const double turn = frame * 3 * kSegment / kRouletteSpinFrames;
  std::string body = rim() + segments(turn, 1) + segments(turn - kSegment / 3, 0.45) + studs(turn);
  // This pale ring, 14 wide, lies where a resting wheel has its numbers.
  body += fmt::format(
      R"~(<circle cx="{0:g}" cy="{0:g}" r="{1:g}" fill="none" stroke="{2}" stroke-opacity="0.35" stroke-width="14"/>)~",
      kCentre, kNumberRadius, p::kWhite);
  body += hubAndPointer();
  return svg::sprite(fmt::format("RouletteSpin{}", frame), kSize, kSize, body);
}

}  // namespace

void addRouletteSprites(SpriteCatalogue& catalogue) {
  std::vector<platform::SpriteRef> spin;
  for (int k = 0; k < kRouletteSpinFrames; ++k) spin.push_back(catalogue.add(spinFrame(k)));
  catalogue.addArray("RouletteSpin", std::move(spin));
  std::vector<platform::SpriteRef> faces;
  // Multiplier m is stored at index m - 1.
  for (int m = 1; m <= kRouletteFaces; ++m) faces.push_back(catalogue.add(face(m)));
  catalogue.addArray("RouletteFaces", std::move(faces));
}

}  // namespace art
