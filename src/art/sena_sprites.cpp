/*
 * Makes the lottery balls and the three states of each card number from a few shared drawings,
 * read once and then recoloured or layered. Numbers are added as captions, so the drawings
 * themselves carry none. Each sprite goes into the catalogue on its own first, and the reference
 * returned goes into an array whose order callers index by arithmetic.
 */
#include "art/sena_sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "art/drawing.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;

// Replacements for the three reds of the ball drawing.
struct Band {
  std::string_view light, mid, deep;
};
// One colour per ten, as lottery players expect; ball 90 joins the eighties.
constexpr std::array<Band, 9> kBands{{
    {"#ff9a8a", p::kRed, p::kRedDeep},
    {"#ffc58a", p::kOrange, p::kOrangeDeep},
    {"#fff0a0", p::kGold, p::kGoldDeep},
    {"#c9f28a", p::kLeaf, p::kJungleDeep},
    {p::kTurquoiseLight, p::kTeal, p::kTealDeep},
    {p::kSky, p::kBlue, p::kBlueDeep},
    {p::kLavender, p::kPurple, p::kPurpleDeep},
    {p::kPink, p::kMagenta, p::kMagentaDeep},
    {"#8b93a8", "#2b3245", p::kNight},
}};

platform::Sprite ball(int n, const std::string& drawn) {
  auto sprite = svg::sprite(fmt::format("SenaBall{}", n), 40, 40, senaBallDrawing(n, drawn));
  sprite.captions.push_back(drawing::caption(std::to_string(n), 10, p::kInk, p::kInk, 0));
  return sprite;
}

}  // namespace

std::string senaBallDrawing(int n, std::string_view drawnBall) {
  // Integer division picks the band: 9 gives 0, 10 gives 1, and 90 gives 9, which the clamp brings
  // back to 8.
  const auto& band = kBands[static_cast<std::size_t>(std::clamp(n / 10, 0, static_cast<int>(kBands.size()) - 1))];
  // The left-hand colours must match those in the ball's asset file. The first band holds the same
  // three values, so balls 1 to 9 keep the colours as drawn.
  return svg::recolour(std::string(drawnBall),
                       {{"#ff9a8a", band.light}, {"#e0312f", band.mid}, {"#8e1220", band.deep}});
}

void addSenaSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const auto drawnBall = drawing::assetBody(assets, "machine/sena_ball.svg");
  std::vector<platform::SpriteRef> balls;
  for (int n = 1; n <= kSenaBalls; ++n) balls.push_back(catalogue.add(ball(n, drawnBall)));
  catalogue.addArray("SenaBall_Images", std::move(balls));

  const auto tile = drawing::assetBody(assets, "machine/sena_card.svg");
  const auto daub = drawing::assetBody(assets, "machine/sena_daub.svg");
  const auto unusedTile = svg::recolour(tile, {{"#fffbea", "#dedbd2"}, {"#f3dca0", "#a9a59a"}, {"#a8660c", p::kStone}});
  std::vector<platform::SpriteRef> card;
  for (int n = 1; n <= kSenaCardNumbers; ++n) {
    const auto number = std::to_string(n);
    auto open = svg::sprite(fmt::format("SenaCard{}", n), 32, 32, tile);
    open.captions.push_back(drawing::caption(number, 11, p::kInk, p::kInk, 0));
    // The daub follows the tile in the SVG so that it is painted over it.
    auto covered = svg::sprite(fmt::format("SenaCard{}Covered", n), 32, 32, tile + daub);
    covered.captions.push_back(drawing::caption(number, 11, p::kWhite, p::kMagentaDeep, 1.5f));
    auto unused = svg::sprite(fmt::format("SenaCard{}Unused", n), 32, 32, unusedTile);
    unused.captions.push_back(drawing::caption(number, 11, p::kStone, p::kStone, 0));
    // The order open, covered, unused fixes the array layout: number 5 takes indexes 12, 13 and
    // 14.
    card.push_back(catalogue.add(std::move(open)));
    card.push_back(catalogue.add(std::move(covered)));
    card.push_back(catalogue.add(std::move(unused)));
  }
  catalogue.addArray("SenaScoreBoard_Images", std::move(card));
}

}  // namespace art
