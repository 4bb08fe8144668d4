/*
 * Builds the full-screen backgrounds as SVG text and adds them to the catalogue. A scene starts
 * with a name and a size. Each chained call appends markup to its drawing, and gradient
 * definitions where it needs them, and sprite() wraps both into one picture. Call order is paint
 * order: later calls cover earlier ones, so skies come first and vignettes last. Drawings read
 * from assets get their ids scoped by scene name and a running number, so that gradients do not
 * clash. Scattered details come from a seeded generator, which keeps the output repeatable.
 */
#include "art/background_sprites.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/button_art.h"
#include "art/metrics.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace m = metrics;
namespace p = palette;

// The pond, stage, awning and spotlight paths also write 1000 or 450 directly, and hand-placed
// coordinates assume that size. Changing the metrics alone would leave those drawings behind.
constexpr double kW = m::kBackgroundWidth;
constexpr double kH = m::kBackgroundHeight;
constexpr double kCentreX = kW / 2;
constexpr double kPi = 3.14159265358979323846;

// Fixed scatter (confetti, fireflies, stars): the same picture on every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  // Steps the state, which wraps modulo 2^32 by unsigned arithmetic, and maps its upper 24 bits to
  // [lo, hi). The low 8 bits are dropped because they repeat with short periods in this kind of
  // generator. Each call advances the state, so the order of calls decides which value goes where.
  double next(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

struct Sky {
  std::string_view top;
  std::string_view middle;
  std::string_view bottom;
};

// One background, painted back to front.
class Scene {
 public:
  // Keeps a reference to the path and a view of the name, not copies, so both must outlive the
  // scene. The callers here pass string literals as names.
  Scene(const std::filesystem::path& assets, std::string_view name) : assets_(assets), name_(name) {}
  // A picture of another size, for what is drawn at its centre (a board).
  Scene(const std::filesystem::path& assets, std::string_view name, double width, double height)
      : assets_(assets), name_(name), width_(width), height_(height) {}

  // The gradient id has no counter, so call this once per scene; a second call would define the
  // same id again. The same holds for pond, board and vignette, while glow numbers its ids.
  Scene& sky(const Sky& sky) {
    defs_ += fmt::format(
        R"~(<linearGradient id="{0}sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{1}"/>)~"
        R"~(<stop offset="0.55" stop-color="{2}"/><stop offset="1" stop-color="{3}"/></linearGradient>)~",
        id(), sky.top, sky.middle, sky.bottom);
    art_ += fmt::format(R"~(<rect x="0" y="0" width="{}" height="{}" fill="url(#{}sky)"/>)~", kW, kH, id());
    return *this;
  }

  // A soft light behind the focus of the screen.
  Scene& glow(double cx, double cy, double r, std::string_view colour, double strength) {
    // The counter lets one scene hold several glows: the first in "SplashBackground" becomes
    // "SplashBackground-glow0". Both stops use the same colour and differ in opacity, so the light
    // fades out at radius r without a visible rim.
    const auto gid = fmt::format("{}glow{}", id(), glows_++);
    defs_ +=
        fmt::format(R"~(<radialGradient id="{0}" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="{1}" )~"
                    R"~(stop-opacity="{2:g}"/><stop offset="1" stop-color="{1}" stop-opacity="0"/></radialGradient>)~",
                    gid, colour, strength);
    art_ += fmt::format(R"~(<circle cx="{:g}" cy="{:g}" r="{:g}" fill="url(#{})"/>)~", cx, cy, r, gid);
    return *this;
  }

  // Joins count triangles from the centre into one path. Each covers half of its step, leaving an
  // equal gap: with 18 rays the step is 20 degrees and the wedge 10. A count of zero gives an
  // empty path.
  Scene& rays(double cx, double cy, std::string_view colour, double opacity, int count = 18) {
    std::string wedges;
    for (int i = 0; i < count; ++i) {
      const double a = 2 * kPi * i / count;
      const double b = a + kPi / count;
      // Long enough to leave the picture from the centres used here. From (500, 60) the farthest
      // corner is about 634 away, so the outer ends of the wedges stay out of sight.
      const double r = 900;
      wedges += fmt::format("M{:g},{:g} L{:.1f},{:.1f} L{:.1f},{:.1f} Z ", cx, cy, cx + r * std::cos(a),
                            cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b));
    }
    art_ += fmt::format(R"~(<path d="{}" fill="{}" fill-opacity="{:g}"/>)~", wedges, colour, opacity);
    return *this;
  }

  Scene& moon(double cx, double cy, double r) {
    // The two craters are offset and sized as fractions of r, so they scale with the moon. For r =
    // 42 at (500, 100) the larger one lands at (485.3, 91.6) with radius 9.24.
    art_ += fmt::format(R"~(<circle cx="{0:g}" cy="{1:g}" r="{2:g}" fill="{3}" stroke="{4}" stroke-width="2.5"/>)~"
                        R"~(<circle cx="{5:g}" cy="{6:g}" r="{7:g}" fill="{8}" fill-opacity="0.35"/>)~"
                        R"~(<circle cx="{9:g}" cy="{10:g}" r="{11:g}" fill="{8}" fill-opacity="0.25"/>)~",
                        cx, cy, r, p::kCream, p::kInk, cx - r * 0.35, cy - r * 0.2, r * 0.22, p::kLavender,
                        cx + r * 0.3, cy + r * 0.35, r * 0.15);
    return *this;
  }

  Scene& canopy(double y, std::string_view colour, double scale = 1.0) {
    // Replaces the deep jungle shade in the drawing with the given colour, so one asset can serve
    // as several layers of different depth. Passing that same shade keeps the drawing as it is.
    auto drawing = svg::recolour(part("canopy.svg"), {{p::kJungleDeep, colour}});
    // SVG applies the scale before the translation, so the drawing's zero line stays at y whatever
    // the vertical scale. The width is never scaled.
    art_ += fmt::format(R"~(<g transform="translate(0 {:g}) scale(1 {:g})">{}</g>)~", y, scale, drawing);
    return *this;
  }

  // Fans of leaves growing in from both lower corners and hanging from both upper corners.
  Scene& foliage(const Tint& tint) {
    // The fan roots lie outside the picture, which hides where the leaves meet. The right-hand
    // angles mirror the left ones about the vertical: -80 to -10 becomes -170 to -100.
    frond(-20, 470, -80, -10, 6, 1.5, tint);
    frond(kW + 20, 470, -170, -100, 6, 1.5, tint);
    frond(-30, -20, 10, 80, 5, 1.2, tint);
    frond(kW + 30, -20, 100, 170, 5, 1.2, tint);
    // The leaf drawings use the green family, so it has to be named as the source; by default
    // tinted() looks for the magenta shades.
    const auto big = tinted(part("monstera.svg"), tint, tints::kGreen);
    art_ += svg::placed(big, 30, 250, 1.0, 30);
    art_ += svg::placed(big, 970, 250, 1.0, -30);
    return *this;
  }

  Scene& vines(const Tint& tint) {
    const auto vine = tinted(part("vine.svg"), tint, tints::kGreen);
    art_ += svg::placed(vine, 60, -10, 0.9);
    art_ += svg::placed(vine, 150, -30, 0.7);
    art_ += svg::placed(vine, 880, -20, 0.85);
    art_ += svg::placed(vine, 800, -40, 0.65);
    return *this;
  }

  // A garland of pennants sagging between two points.
  Scene& bunting(double x0, double x1, double y, double sag) {
    constexpr std::array colours = {p::kMagenta, p::kGold, p::kTurquoise, p::kOrange, p::kLeafLight, p::kPurple};
    // One pennant for about every 34 units, rounded down: a span of 760 gives 22. A span under 34
    // gives the rope alone.
    const int flags = static_cast<int>((x1 - x0) / 34);
    // A parabola that is zero at both ends and hangs by sag at t = 0.5. It is the same curve as
    // the quadratic path below, whose control point must lie 2 * sag down because such a curve
    // reaches half way to its control point. Change both together, or the pennants leave the rope.
    auto rope = [&](double t) { return y + sag * 4 * t * (1 - t); };
    art_ += fmt::format(R"~(<path d="M{:g},{:g} Q{:g},{:g} {:g},{:g}" fill="none" stroke="{}" stroke-width="2"/>)~", x0,
                        y, (x0 + x1) / 2, y + 2 * sag, x1, y, p::kInk);
    for (int i = 0; i < flags; ++i) {
      // Each pennant takes the middle 70 percent of its slot, from 0.15 to 0.85, which leaves a
      // gap to its neighbours. Its upper corners follow the rope and its tip hangs 26 below their
      // midpoint.
      const double ta = (i + 0.15) / flags;
      const double tb = (i + 0.85) / flags;
      const double xa = x0 + (x1 - x0) * ta;
      const double xb = x0 + (x1 - x0) * tb;
      const double ya = rope(ta);
      const double yb = rope(tb);
      art_ += fmt::format(
          R"~(<path d="M{:.1f},{:.1f} L{:.1f},{:.1f} L{:.1f},{:.1f} Z" fill="{}" stroke="{}" stroke-width="1.8" )~"
          R"~(stroke-linejoin="round"/>)~",
          xa, ya, xb, yb, (xa + xb) / 2, (ya + yb) / 2 + 26, colours[i % colours.size()], p::kInk);
    }
    return *this;
  }

  // Each spot is x, y and scale. The shift by 20 * s puts the point 20 units into the drawing at x
  // for any scale: x = 330 at scale 0.8 is placed at 314.
  Scene& lanterns(std::initializer_list<std::array<double, 3>> spots) {
    const auto lantern = part("lantern.svg");
    for (const auto& [x, y, s] : spots) art_ += svg::placed(lantern, x - 20 * s, y, s);
    return *this;
  }

  Scene& lanternsTinted(std::initializer_list<std::array<double, 3>> spots, const Tint& tint) {
    // No source family is given, so the default applies and the magenta shades of the lantern are
    // the ones replaced.
    const auto lantern = tinted(part("lantern.svg"), tint);
    for (const auto& [x, y, s] : spots) art_ += svg::placed(lantern, x - 20 * s, y, s);
    return *this;
  }

  // The shine colour is the top of the gradient and the water colour the bottom, the reverse of
  // the parameter order. The surface starts at y = 300 on both sides and rises to 285 in the
  // middle.
  Scene& pond(std::string_view water, std::string_view shine) {
    defs_ += fmt::format(
        R"~(<linearGradient id="{0}water" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{1}"/>)~"
        R"~(<stop offset="1" stop-color="{2}"/></linearGradient>)~",
        id(), shine, water);
    art_ += fmt::format(R"~(<path d="M0,300 Q500,270 1000,300 V450 H0 Z" fill="url(#{}water)"/>)~", id());
    // Six ripples step 140 to the right and cycle through three rows at y = 320, 342 and 364, so
    // neighbours never line up.
    for (int i = 0; i < 6; ++i) {
      art_ += fmt::format(R"~(<path d="M{:g},{:g} q40,-6 80,0" fill="none" stroke="#ffffff" stroke-opacity="0.25" )~"
                          R"~(stroke-width="2" stroke-linecap="round"/>)~",
                          120.0 + 140 * i, 320.0 + 22 * (i % 3));
    }
    // Reeds at the banks; the frogs bring their own lily pads.
    for (const double x : {40.0, 75.0, 925.0, 960.0}) {
      // The head is 9 wide and starts at x + 5.5, which centres it on the stalk's tip at x + 10.
      art_ += fmt::format(
          R"~(<path d="M{0:g},450 Q{1:g},360 {2:g},300" fill="none" stroke="{3}" stroke-width="4" stroke-linecap="round"/>)~"
          R"~(<rect x="{4:g}" y="296" width="9" height="30" rx="4.5" fill="{5}" stroke="{3}" stroke-width="2"/>)~",
          x, x + 6, x + 10, p::kInk, x + 5.5, p::kOrangeDeep);
    }
    return *this;
  }

  Scene& temple() {
    art_ += svg::placed(part("temple.svg"), kCentreX - 273, 112, 1.3);
    return *this;
  }

  Scene& spotlights(std::string_view colour) {
    // The beams start above the top edge and are 320 wide at the bottom but 280 apart, so
    // neighbours overlap by 40 there and look brighter where they cross.
    for (const double x : {220.0, 500.0, 780.0}) {
      art_ += fmt::format(R"~(<path d="M{:g},-10 L{:g},450 L{:g},450 Z" fill="{}" fill-opacity="0.12"/>)~", x, x - 160,
                          x + 160, colour);
    }
    return *this;
  }

  // A stage floor: boards in perspective.
  Scene& stage(std::string_view board, std::string_view edge) {
    art_ += fmt::format(R"~(<path d="M0,330 H1000 V450 H0 Z" fill="{}"/>)~", board);
    // Seams are 60 apart at the back edge and 130 at the front, so they all point to one vanishing
    // point above the stage. The outermost run far past the sides, which fills the lower corners.
    for (int i = -8; i <= 8; ++i) {
      art_ += fmt::format(R"~(<path d="M{:g},330 L{:g},450" stroke="{}" stroke-opacity="0.35" stroke-width="2"/>)~",
                          kCentreX + i * 60, kCentreX + i * 130, p::kInk);
    }
    // Painted after the seams to cover their upper ends.
    art_ += fmt::format(R"~(<path d="M0,330 H1000" stroke="{}" stroke-width="5"/>)~", edge);
    return *this;
  }

  Scene& confetti(std::uint32_t seed, int count, double yMax = kH) {
    constexpr std::array colours = {p::kMagenta, p::kGold, p::kTurquoise, p::kOrange, p::kLeafLight, p::kPink};
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
      // Three draws per piece in a fixed order. Raising count keeps the existing pieces and adds
      // more, while an extra or reordered draw would move the whole scatter.
      const double x = scatter.next(0, kW);
      const double y = scatter.next(0, yMax);
      // Half a turn is enough, since the rectangle looks the same after 180 degrees. It is drawn
      // around its own origin, so it turns in place.
      const double turn = scatter.next(0, 180);
      art_ += fmt::format(R"~(<rect x="-5" y="-2.5" width="10" height="5" rx="1" transform="translate({:.1f} {:.1f}) )~"
                          R"~(rotate({:.0f})" fill="{}" stroke="{}" stroke-width="0.8"/>)~",
                          x, y, turn, colours[i % colours.size()], p::kInk);
    }
    return *this;
  }

  Scene& sparkles(std::uint32_t seed, int count, std::string_view colour, double yMax) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
      const double x = scatter.next(0, kW);
      const double y = scatter.next(0, yMax);
      const double r = scatter.next(1.0, 3.2);
      // A faint halo 2.5 times the dot's radius goes under the dot itself.
      art_ += fmt::format(R"~(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="{}" fill-opacity="0.25"/>)~", x, y,
                          r * 2.5, colour);
      art_ += fmt::format(R"~(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="{}"/>)~", x, y, r, colour);
    }
    return *this;
  }

  // A framed board for texts or pictures, centred.
  Scene& board(double width, double height, double cy, std::string_view top, std::string_view bottom,
               double opacity = 0.92) {
    // Centred on the scene's own width, not the full-screen one, so a board also works as a
    // separate picture. The shadow reaches 4 further right and 6 further down, and the picture
    // must leave room for it: 440 wide in 450 spans 5 to 445, with the shadow ending at 449.
    const double x = width_ / 2 - width / 2;
    const double y = cy - height / 2;
    defs_ += fmt::format(
        R"~(<linearGradient id="{0}board" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{1}"/>)~"
        R"~(<stop offset="1" stop-color="{2}"/></linearGradient><linearGradient id="{0}rim" x1="0%" y1="0%" )~"
        R"~(x2="0%" y2="100%"><stop offset="0" stop-color="{3}"/><stop offset="0.5" stop-color="{4}"/>)~"
        R"~(<stop offset="1" stop-color="{5}"/></linearGradient>)~",
        id(), top, bottom, p::kGoldLight, p::kGold, p::kGoldDeep);
    // Three stacked rectangles: shadow, gold rim, then the face inset by 9 on each side. The rim
    // is filled right across, so an opacity below 1 lets its gold show through the face.
    art_ += fmt::format(
        R"~(<rect x="{0:g}" y="{1:g}" width="{2:g}" height="{3:g}" rx="22" fill="{5}" fill-opacity="0.45"/>)~"
        R"~(<rect x="{6:g}" y="{7:g}" width="{2:g}" height="{3:g}" rx="22" fill="url(#{4}rim)" stroke="{8}" )~"
        R"~(stroke-width="3"/><rect x="{9:g}" y="{10:g}" width="{11:g}" height="{12:g}" rx="15" )~"
        R"~(fill="url(#{4}board)" fill-opacity="{13:g}" stroke="{8}" stroke-width="2"/>)~",
        x + 4, y + 6, width, height, id(), p::kShadow, x, y, p::kInk, x + 9, y + 9, width - 18, height - 18, opacity);
    return *this;
  }

  // A striped market awning across the top.
  Scene& awning(std::string_view a, std::string_view b) {
    // Twenty strips of 50 fill the 1000 width. Even strips take b, so the left-most one has the
    // second colour. The scallops hang down to y = 63.
    for (int i = 0; i < 20; ++i) {
      const double x = i * 50.0;
      art_ += fmt::format(
          R"~(<path d="M{0:g},0 H{1:g} V52 Q{2:g},74 {0:g},52 Z" fill="{3}" stroke="{4}" stroke-width="2"/>)~", x,
          x + 50, x + 25, i % 2 ? a : b, p::kInk);
    }
    art_ += fmt::format(R"~(<rect x="0" y="0" width="1000" height="14" fill="{}" fill-opacity="0.3"/>)~", p::kShadow);
    return *this;
  }

  // Places an asset drawing in the scene; the private overload of the same name returns its text
  // without painting it.
  Scene& part(std::string_view file, double x, double y, double scale = 1.0) {
    art_ += svg::placed(part(file), x, y, scale);
    return *this;
  }

  // Darkened edges pull the eye to the centre.
  // One colour over the whole picture (a shade that the image's colour tints and fades).
  Scene& solid(std::string_view colour) {
    art_ += fmt::format(R"~(<rect x="0" y="0" width="{:g}" height="{:g}" fill="{}"/>)~", width_, height_, colour);
    return *this;
  }

  // The radius is 70 percent of the box and the first 55 percent of it stays clear. The middle of
  // an edge lies at 0.5 / 0.7 = 0.71 of the radius and gets about 0.36 of the strength; the
  // corners lie just past the end and get all of it.
  Scene& vignette(double strength = 0.55) {
    defs_ +=
        fmt::format(R"~(<radialGradient id="{0}vig" cx="50%" cy="50%" r="70%"><stop offset="0.55" stop-color="{1}" )~"
                    R"~(stop-opacity="0"/><stop offset="1" stop-color="{1}" stop-opacity="{2:g}"/></radialGradient>)~",
                    id(), p::kShadow, strength);
    art_ += fmt::format(R"~(<rect x="0" y="0" width="{}" height="{}" fill="url(#{}vig)"/>)~", kW, kH, id());
    return *this;
  }

  platform::Sprite sprite() const {
    return svg::sprite(std::string(name_), width_, height_, fmt::format("<defs>{}</defs>{}", defs_, art_));
  }

 private:
  std::string id() const { return std::string(name_) + "-"; }

  std::string part(std::string_view file) const {
    // Every read gets a new number, even for the same file, so two side bays in one scene have
    // separate gradient ids.
    return svg::scopeIds(svg::body(svg::readAsset(assets_, fmt::format("backgrounds/{}", file))),
                         fmt::format("{}{}-", id(), parts_++));
  }

  // Spreads the leaves evenly with both end angles included: six from -80 to -10 stand 14 degrees
  // apart. The division by leaves - 1 requires at least two leaves.
  void frond(double x, double y, double fromDeg, double toDeg, int leaves, double scale, const Tint& tint) {
    const auto leaf = tinted(part("leaf.svg"), tint, tints::kGreen);
    for (int i = 0; i < leaves; ++i) {
      const double a = fromDeg + (toDeg - fromDeg) * i / (leaves - 1);
      // The inner placement moves the leaf before the outer one turns it, so that the leaves fan
      // out around (x, y). Sizes alternate between 0.85 and 1.0 of the scale.
      art_ += svg::placed(svg::placed(leaf, 0, -40), x, y, scale * (0.85 + 0.15 * (i % 2)), a);
    }
  }

  const std::filesystem::path& assets_;
  std::string_view name_;
  // Used by board, solid and sprite; the other builders draw in full-screen coordinates.
  double width_ = kW, height_ = kH;
  std::string defs_;
  std::string art_;
  int glows_ = 0;
  // Mutable because the const part() advances it with each drawing it reads.
  mutable int parts_ = 0;
};

// Shades run light, mid, deep, and each replaces the shade in the same position of the source
// family.
constexpr Tint kNightLeaves{p::kTeal, p::kTealDeep, p::kNight};
constexpr Tint kDuskLeaves{p::kLeaf, p::kJungle, p::kJungleDeep};
constexpr Tint kAutumnLeaves{p::kTangerine, p::kOrangeDeep, p::kRedDeep};
constexpr Tint kGoldLanterns{p::kGoldLight, p::kGold, p::kGoldDeep};
constexpr Tint kTealLanterns{p::kTurquoiseLight, p::kTeal, p::kTealDeep};

// Where the cabinet's pieces sit in the 1000 x 450 drawing.
constexpr double kBayLeft = 106, kBayRight = 762, kBayTop = 70;
struct Crop {
  double x, y, width, height;  // of the piece's drawing, in that drawing's own units
};
// The frame with its shadow, centred on the reel glass (500, 216).
constexpr Crop kReelFrame{240, 64, 520, 304};
// Starts 2 units outside the drawing's origin, so an outline straddling that edge is not cut off.
// The 136 leaves the same margin on the right of a bay 132 wide, the width for which the two bay
// positions mirror each other.
constexpr Crop kSideBay{-2, -2, 136, 276};

platform::Sprite cabinetPiece(const std::filesystem::path& assets, std::string name, std::string_view file, Crop crop) {
  // Must come before the sprite call, which moves name away. The negative crop offset then brings
  // the crop's corner to the picture's origin.
  const std::string drawing =
      svg::scopeIds(svg::body(svg::readAsset(assets, fmt::format("backgrounds/{}", file))), name + "-");
  return svg::sprite(std::move(name), crop.width, crop.height, svg::placed(drawing, -crop.x, -crop.y));
}

}  // namespace

void addBackgroundSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const Sky jungleDay{p::kTeal, p::kJungle, p::kJungleDeep};
  const Sky jungleNight{p::kNight, p::kTealDeep, p::kJungleDeep};

  catalogue.add(Scene(assets, "SplashBackground")
                    .sky({p::kMagentaDeep, p::kPurpleDeep, p::kJungleDeep})
                    .rays(kCentreX, 200, p::kGoldLight, 0.12, 24)
                    .glow(kCentreX, 200, 320, p::kGold, 0.55)
                    .canopy(300, p::kJungleDeep)
                    .foliage(tints::kGreen)
                    .sparkles(7, 40, p::kGoldLight, 280)
                    .vignette()
                    .sprite());

  catalogue.add(Scene(assets, "MainMenuBackground")
                    .sky(jungleDay)
                    .glow(kCentreX, 170, 360, p::kTurquoiseLight, 0.45)
                    .canopy(250, p::kTealDeep)
                    .canopy(300, p::kJungleDeep, 0.9)
                    .bunting(120, 880, 18, 30)
                    .lanterns({{{230, 40, 1.0}}, {{770, 40, 1.0}}, {{330, 70, 0.8}}, {{670, 70, 0.8}}})
                    .vines(tints::kGreen)
                    .foliage(tints::kGreen)
                    .vignette()
                    .sprite());

  // The chain ends in a reference to a temporary, but the lambda's plain return type makes a copy
  // before that temporary dies. Returning a reference would dangle. The copy carries its counters
  // along, so parts added later continue the numbering.
  const auto gameplayScenery = [&](std::string_view name) {
    return Scene(assets, name)
        .sky(jungleNight)
        .glow(kCentreX, 215, 420, p::kTurquoise, 0.35)
        .canopy(220, p::kTealDeep)
        .foliage(kDuskLeaves)
        .lanternsTinted({{{40, 10, 0.9}}, {{960, 10, 0.9}}}, tints::kOrange);
  };
  // The cabinet and reel frame are drawn in full-screen coordinates and go in at 0, 0, while the
  // bays have their own origin. The bays come first so that the cabinet and frame paint over them.
  catalogue.add(gameplayScenery("GameplayBackground")
                    .part("side_bay.svg", kBayLeft, kBayTop)
                    .part("side_bay.svg", kBayRight, kBayTop)
                    .part("cabinet.svg", 0, 0)
                    .part("reel_frame.svg", 0, 0)
                    .sprite());
  // The same pieces apart, for the upright machine screen: the night behind, the frame, a bay.
  catalogue.add(gameplayScenery("GameplayScenery").sprite());
  catalogue.add(cabinetPiece(assets, "ReelFrame", "reel_frame.svg", kReelFrame));
  catalogue.add(cabinetPiece(assets, "SideBay", "side_bay.svg", kSideBay));

  catalogue.add(Scene(assets, "AboutBackground")
                    .sky(jungleDay)
                    .canopy(260, p::kJungleDeep)
                    .foliage(kDuskLeaves)
                    .vines(tints::kGreen)
                    .board(640, 330, 235, p::kCream, p::kBone)
                    .vignette(0.45)
                    .sprite());

  // The awning ends at y = 63 and the board begins at 262 - 165 = 97, so the two do not touch.
  catalogue.add(Scene(assets, "StoreBackground")
                    .sky({p::kTealDeep, p::kJungle, p::kJungleDeep})
                    .glow(kCentreX, 230, 380, p::kGoldLight, 0.3)
                    .canopy(280, p::kJungleDeep)
                    .foliage(tints::kGreen)
                    .awning(p::kMagenta, p::kCream)
                    .board(740, 330, 262, p::kTealDeep, p::kJungleDeep, 0.85)
                    .vignette(0.4)
                    .sprite());

  catalogue.add(Scene(assets, "PrizeListBackground")
                    .sky(jungleNight)
                    .canopy(280, p::kJungleDeep)
                    .foliage(kNightLeaves)
                    .board(780, 420, 225, p::kTealDeep, p::kNight, 0.9)
                    .sprite());
  // The prize list's board on its own, upright.
  catalogue.add(Scene(assets, "PrizeListBoard", 450, 800).board(440, 790, 397, p::kTealDeep, p::kNight, 0.9).sprite());
  // The dialogs' board over the machine, with the same gold rim, and the shade behind them.
  catalogue.add(Scene(assets, "DialogBoard", 500, 340).board(490, 330, 167, p::kJungle, p::kNight, 0.97).sprite());
  // Plain white has no detail to lose, so a small square can be stretched to any size.
  catalogue.add(Scene(assets, "DialogShade", 16, 16).solid("#ffffff").sprite());

  catalogue.add(Scene(assets, "Bonus1Background")
                    // A blue morning sky, so the golden suns stand out from it.
                    .sky({p::kBlueDeep, p::kBlue, p::kSky})
                    .rays(kCentreX, 60, p::kCream, 0.12, 20)
                    .glow(kCentreX, 60, 260, p::kGoldLight, 0.55)
                    .canopy(250, p::kJungle)
                    .canopy(310, p::kJungleDeep, 0.8)
                    .foliage(tints::kGreen)
                    .vignette(0.35)
                    .sprite());

  catalogue.add(Scene(assets, "Bonus2Background")
                    .sky({p::kTeal, p::kTurquoise, p::kTurquoiseLight})
                    .glow(kCentreX, 120, 300, p::kCream, 0.5)
                    .canopy(180, p::kJungle)
                    .pond(p::kTealDeep, p::kTeal)
                    .vines(tints::kGreen)
                    .foliage(tints::kGreen)
                    .vignette(0.35)
                    .sprite());

  // The glow shares the moon's centre and comes before it, forming a halo of radius 140 around the
  // disc of 42.
  catalogue.add(Scene(assets, "Bonus3BGSprite")
                    .sky({p::kNight, p::kPurpleDeep, p::kMagentaDeep})
                    .glow(kCentreX, 100, 140, p::kLavender, 0.9)
                    .moon(kCentreX, 100, 42)
                    .sparkles(31, 60, p::kGoldLight, 260)
                    .canopy(180, p::kNight)
                    .pond(p::kNight, p::kPurpleDeep)
                    .vines(kNightLeaves)
                    .foliage(kNightLeaves)
                    .vignette(0.5)
                    .sprite());

  catalogue.add(Scene(assets, "Bonus4Background")
                    .sky({p::kOrangeDeep, p::kOrange, p::kTangerine})
                    .glow(kCentreX, 180, 340, p::kGoldLight, 0.6)
                    .canopy(200, p::kJungleDeep)
                    .temple()
                    .vines(tints::kGreen)
                    .foliage(kAutumnLeaves)
                    .vignette(0.5)
                    .sprite());

  // The confetti stops at y = 320, just short of the stage edge at 330, so the pieces are centred
  // above the floor.
  catalogue.add(Scene(assets, "Bonus5Background")
                    .sky({p::kPurpleDeep, p::kMagentaDeep, p::kMagenta})
                    .spotlights(p::kCream)
                    .glow(kCentreX, 210, 300, p::kPink, 0.5)
                    .stage(p::kOrangeDeep, p::kGold)
                    .bunting(0, 1000, 10, 36)
                    .lanternsTinted({{{120, 0, 1.1}}, {{880, 0, 1.1}}}, kGoldLanterns)
                    .confetti(5, 70, 320)
                    .vignette(0.55)
                    .sprite());

  catalogue.add(
      Scene(assets, "Bonus6Background")
          .sky({p::kNight, p::kBlueDeep, p::kTealDeep})
          .sparkles(17, 50, p::kSky, 220)
          .glow(kCentreX, 240, 330, p::kSky, 0.35)
          .canopy(210, p::kNight)
          .stage(p::kJungle, p::kTurquoise)
          .lanternsTinted({{{150, 20, 1.0}}, {{280, 50, 0.8}}, {{720, 50, 0.8}}, {{850, 20, 1.0}}}, kTealLanterns)
          .foliage(kNightLeaves)
          .vignette(0.5)
          .sprite());

  catalogue.add(Scene(assets, "JackpotBackground")
                    .sky({p::kRedDeep, p::kMagentaDeep, p::kPurpleDeep})
                    .rays(kCentreX, 215, p::kGold, 0.25, 28)
                    .glow(kCentreX, 215, 360, p::kGoldLight, 0.7)
                    .confetti(11, 90)
                    .vignette(0.6)
                    .sprite());

  // Its confetti seed differs from the jackpot's, so the two award screens do not share one
  // scatter.
  catalogue.add(Scene(assets, "SenaBackground")
                    .sky({p::kTealDeep, p::kTeal, p::kTurquoise})
                    .rays(kCentreX, 215, p::kTurquoiseLight, 0.25, 28)
                    .glow(kCentreX, 215, 360, p::kCream, 0.6)
                    .confetti(23, 90)
                    .vignette(0.6)
                    .sprite());
}

}  // namespace art
