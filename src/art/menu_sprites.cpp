/*
 * Composes the logo, the menu buttons and the credit packs as SVG strings and hands the finished
 * sprites to the catalogue. Drawings are built back to front, since SVG paints later elements over
 * earlier ones. The parts of one drawing share a document, so templates and leaves get their own
 * id prefixes, and the logo's lettering refers to gradients that addLogo defines at the start of
 * the same string.
 */
#include "art/menu_sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/button_art.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;

constexpr double kWideWidth = 220;
constexpr double kWideHeight = 60;

constexpr std::array kMenuButtons = {
    ButtonArt{"PlayButton", "play", tints::kOrange},     ButtonArt{"AboutButton", "about", tints::kTeal},
    ButtonArt{"StoreButton", "store", tints::kMagenta},  ButtonArt{"MoreGamesButton", "moregames", tints::kPurple},
    ButtonArt{"FollowUsButton", "follow", tints::kBlue}, ButtonArt{"DailyRewardButton", "daily", tints::kGreen},
    ButtonArt{"WatchVideoButton", "video", tints::kRed},
};

void addMenuButtons(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  for (const auto& button : kMenuButtons) {
    for (const bool pressed : {false, true}) {
      // Tinting happens before the pictogram is appended, so the swap leaves the pictogram's
      // colours alone.
      const auto base =
          tinted(uiPart(assets, pressed ? "wide_button_pressed.svg" : "wide_button.svg", "wide-"), button.tint);
      const double size = 30;
      // The pictogram is centred on (32, 29), so at size 30 its corner is (17, 14); pressed, it
      // moves down 3 to (17, 17).
      const auto drawing = base + glyph(assets, button.glyph, 32 - size / 2, 29 - size / 2 + (pressed ? 3 : 0), size);
      catalogue.add(
          svg::sprite(fmt::format("{}{}", button.name, pressed ? "Pressed" : ""), kWideWidth, kWideHeight, drawing));
    }
  }
}

// One coin stack standing on `baseY`, `coins` high.
std::string coinStack(double cx, double baseY, int coins) {
  constexpr double rx = 13;
  constexpr double ry = 4.5;
  constexpr double thick = 5;
  std::string out;
  // Coins go bottom to top. Each side runs down the left edge, along an arc that bulges downward,
  // and up the right; its straight top edge is covered by the next coin's bulge, or by the ellipse
  // on the last one.
  for (int i = 0; i < coins; ++i) {
    const double y = baseY - i * thick;
    out += fmt::format(
        R"~(<path d="M{0:g},{1:g} V{2:g} A{3:g},{4:g} 0 0 0 {5:g},{2:g} V{1:g} Z" fill="{6}" stroke="{7}" )~"
        R"~(stroke-width="1.5"/>)~",
        cx - rx, y - thick, y, rx, ry, cx + rx, i % 2 ? p::kGoldDeep : p::kGold, p::kInk);
  }
  // Meets the upper edge of the last coin: 4 coins standing on 88 end at 68.
  const double top = baseY - coins * thick;
  out += fmt::format(
      R"~(<ellipse cx="{0:g}" cy="{1:g}" rx="{2:g}" ry="{3:g}" fill="{4}" stroke="{5}" stroke-width="1.5"/>)~"
      R"~(<ellipse cx="{0:g}" cy="{1:g}" rx="{6:g}" ry="{7:g}" fill="none" stroke="{8}" stroke-width="1.2"/>)~",
      cx, top, rx, ry, p::kGoldLight, p::kInk, rx - 4, ry - 1.5, p::kGoldDeep);
  return out;
}

// Pack k's stacks, back row first, so bigger packs show visibly bigger piles.
struct Stack {
  double x;
  double baseY;
  int coins;
};
const std::array<std::vector<Stack>, kCreditPackCount> kPiles = {{
    {{59, 88, 4}},
    {{47, 88, 5}, {71, 90, 3}},
    {{40, 84, 5}, {78, 84, 7}, {59, 94, 4}},
    {{36, 82, 7}, {60, 80, 10}, {84, 82, 6}, {46, 96, 4}, {74, 96, 3}},
    {{30, 80, 8}, {52, 78, 12}, {76, 78, 13}, {94, 84, 7}, {40, 96, 5}, {64, 97, 6}, {86, 98, 3}},
}};

std::string sparkle(double x, double y, double r) {
  return fmt::format(R"~(<path d="M{0:g},{1:g} L{2:g},{3:g} L{0:g},{4:g} L{5:g},{3:g} Z" fill="{6}" stroke="{7}" )~"
                     R"~(stroke-width="1"/>)~",
                     x, y - r, x + r * 0.3, y, y + r, x - r * 0.3, p::kCream, p::kInk);
}

// Cooler to hotter as the packs grow.
constexpr std::array kPackTints = {tints::kTeal, tints::kGreen, tints::kBlue, tints::kPurple, tints::kMagenta};

void addCreditPacks(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  std::vector<platform::SpriteRef> packs;
  for (int k = 0; k < kCreditPackCount; ++k) {
    // kPackTints and kPiles are both indexed by k, so each needs an entry for every pack; raising
    // kCreditPackCount means extending both.
    std::string drawing = tinted(uiPart(assets, "pack_tile.svg", "pack-"), kPackTints[k]);
    // A halo grows with the pack too.
    drawing += fmt::format(R"~(<ellipse cx="59" cy="70" rx="{:g}" ry="{:g}" fill="{}" fill-opacity="0.35"/>)~",
                           24.0 + 6 * k, 20.0 + 5 * k, p::kGoldLight);
    // Coins follow the halo so they cover it; its radii grow from 24 by 20 at k = 0 to 48 by 40 at
    // k = 4.
    for (const auto& stack : kPiles[k]) drawing += coinStack(stack.x, stack.baseY, stack.coins);
    // Pack k gets k sparkles, so the first has none. They zigzag: s = 0 sits at (22, 26) with r 5,
    // s = 1 at (42, 35) with r 7.
    for (int s = 0; s < k; ++s) drawing += sparkle(22 + 20 * s, 26 + 9 * (s % 2), 5 + s % 2 * 2);
    // Made shared here rather than through catalogue.add, so the packs are handed over only as an
    // array; names count from 1 while array indices count from 0.
    packs.push_back(
        std::make_shared<const platform::Sprite>(svg::sprite(fmt::format("CreditPack{}", k + 1), 120, 140, drawing)));
  }
  catalogue.addArray("CreditPacks", std::move(packs));
}

// Hand-built stroke letters on a 14-unit cap height; only the letters of the title.
struct Letter {
  char c;
  double advance;
  std::string_view path;
};
constexpr std::array kLetters = {
    Letter{'S', 10, "M9,2.6 C7.4,0.4 1.6,0.2 1.6,3.8 C1.6,7.6 9,6.2 9,10.3 C9,14.2 2.4,14.2 0.8,11.4"},
    Letter{'A', 10.4, "M0.6,14 L5.2,0.2 L9.8,14 M2.4,9.2 H8"},
    Letter{'M', 11.6, "M0.8,14 V0.2 L5.8,8 L10.8,0.2 V14"},
    Letter{'B', 10, "M1,14 V0.2 H5.4 C9,0.2 9,6.6 5.4,6.6 H1 M5.4,6.6 C10,6.6 10,14 5.4,14 H1"},
    Letter{'E', 9.2, "M8.4,0.2 H1 V14 H8.4 M1,7 H6.6"},
    Letter{'L', 8.8, "M1,0.2 V14 H8.2"},
    Letter{'V', 10.4, "M0.6,0.2 L5.2,14 L9.8,0.2"},
};

// The word as one path, starting at x = 0; returns its width in letter units.
double wordPath(std::string_view word, std::string& path) {
  double x = 0;
  constexpr double kSpacing = 2.2;
  for (const char c : word) {
    const auto it = std::find_if(kLetters.begin(), kLetters.end(), [&](const Letter& l) { return l.c == c; });
    // The words are literals in addLogo, so a missing letter is a coding mistake; a new title
    // needs its letters in kLetters first.
    if (it == kLetters.end()) throw std::logic_error(fmt::format("the title lettering has no '{}'", c));
    path += fmt::format(R"~(<path transform="translate({:g} 0)" d="{}"/>)~", x, it->path);
    x += it->advance + kSpacing;
  }
  // Drops the gap after the last letter so that centring is exact: SAMBA has advances of 52.4 plus
  // four gaps of 2.2, giving 61.2.
  return x - kSpacing;
}

// Strokes the same letters four times: an offset shadow, a wide ink line, a narrower gradient line
// that leaves ink showing as an outline, and a thin white glint. Widths are in letter units, so
// 3.4 becomes 13.6 at scale 4, while dx and dy are applied outside the scale and stay in logo
// pixels.
std::string lettering(std::string_view word, double cx, double top, double scale, std::string_view gradient) {
  std::string letters;
  const double width = wordPath(word, letters);
  const double x = cx - width * scale / 2;
  auto layer = [&](double dx, double dy, std::string_view stroke, double w, double opacity) {
    return fmt::format(
        R"~(<g transform="translate({:g} {:g}) scale({:g})" fill="none" stroke="{}" stroke-width="{:g}" )~"
        R"~(stroke-opacity="{:g}" stroke-linecap="round" stroke-linejoin="round">{}</g>)~",
        x + dx, top + dy, scale, stroke, w, opacity, letters);
  };
  return layer(3, 4, p::kShadow, 3.4, 0.5) + layer(0, 0, p::kInk, 3.4, 1) + layer(0, 0, gradient, 1.9, 1) +
         layer(-0.8, -1.2, p::kWhite, 0.45, 0.7);
}

void addLogo(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  constexpr double kWidth = 380;
  constexpr double kHeight = 180;
  std::string drawing = fmt::format(
      R"~(<defs><linearGradient id="logo-gold" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" )~"
      R"~(stop-color="{}"/><stop offset="0.5" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)~"
      R"~(<linearGradient id="logo-leaf" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>)~"
      R"~(<stop offset="0.5" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)~"
      R"~(<linearGradient id="logo-band" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>)~"
      R"~(<stop offset="1" stop-color="{}"/></linearGradient></defs>)~",
      p::kCream, p::kGoldLight, p::kGold, p::kLeafLight, p::kTurquoise, p::kTeal, p::kMagenta, p::kMagentaDeep);
  // Leaves fanning out behind the title.
  const auto leaf = svg::body(svg::readAsset(assets, "backgrounds/leaf.svg"));
  const auto scoped = svg::scopeIds(leaf, "logo-leafpart-");
  // The two fans mirror each other about the centre line x = 190: they stand 70 to either side,
  // and -160 pairs with -20, -135 with -45, -110 with -70.
  for (const double a : {-160.0, -135.0, -110.0}) drawing += svg::placed(svg::placed(scoped, 0, -40), 120, 110, 0.8, a);
  for (const double a : {-20.0, -45.0, -70.0}) drawing += svg::placed(svg::placed(scoped, 0, -40), 260, 110, 0.8, a);
  // A carnival band behind the second word.
  drawing += fmt::format(
      R"~(<path d="M22,96 Q190,80 358,96 L346,124 L358,152 Q190,136 22,152 L34,124 Z" fill="url(#logo-band)" )~"
      R"~(stroke="{}" stroke-width="2.5" stroke-linejoin="round"/>)~"
      R"~(<path d="M40,100 Q190,86 340,100" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3" )~"
      R"~(stroke-linecap="round"/>)~",
      p::kInk);
  // The words come after the band so they lie on top. With a cap height of 14 units, SAMBA spans
  // 18 to 74 and SELVA 98 to 142.8.
  drawing += lettering("SAMBA", kWidth / 2, 18, 4.0, "url(#logo-gold)");
  drawing += lettering("SELVA", kWidth / 2, 98, 3.2, "url(#logo-leaf)");
  for (const auto& [x, y] : {std::pair{32.0, 40.0}, {350.0, 30.0}, {60.0, 165.0}, {330.0, 168.0}}) {
    drawing += sparkle(x, y, 9);
  }
  catalogue.add(svg::sprite("Logo", kWidth, kHeight, drawing));
}

}  // namespace

void addMenuSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  addLogo(catalogue, assets);
  addMenuButtons(catalogue, assets);
  addCreditPacks(catalogue, assets);
}

}  // namespace art
