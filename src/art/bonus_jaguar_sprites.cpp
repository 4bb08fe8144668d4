/*
 * Builds the running jaguar and the stone digit tiles of its bonus round. One SVG with
 * placeholders is filled from a row of pose values for each run frame, while the digits share one
 * tile and differ only in name and caption. Both sets are stored in order, so an array index
 * equals the frame or the digit.
 */
#include <fmt/format.h>

#include <array>
#include <vector>

#include "art/bonus_sprites.h"
#include "art/drawing.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

// Leg angles in degrees, positive swings a paw forward (left): a four-beat gallop.
struct Stride {
  double nearFront, farFront, nearBack, farBack, tail, bob;
};
// Rows are consecutive moments of one cycle: the near front leg goes 40, 10, -26, 6 and back to
// 40, so reordering them breaks the gait.
constexpr std::array<Stride, kJaguarRunFrames> kGallop{{
    {40, 26, -42, -30, 0, 0},
    {10, -4, -12, 6, -8, -3},
    {-26, -36, 30, 40, -14, 0},
    {6, 16, 6, -10, -6, -2},
}};

}  // namespace

void addJaguarSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const auto jaguar = drawing::assetBody(assets, "bonus/jaguar_run.svg");
  std::vector<platform::SpriteRef> run;
  for (std::size_t k = 0; k < kGallop.size(); ++k) {
    const auto& s = kGallop[k];
    // The swap works on text, so it fills in angles as well as colours; each key must match its
    // placeholder in the SVG.
    const auto posed = svg::recolour(jaguar, {{"{{FL}}", fmt::format("{:g}", s.nearFront)},
                                              {"{{FR}}", fmt::format("{:g}", s.farFront)},
                                              {"{{BL}}", fmt::format("{:g}", s.nearBack)},
                                              {"{{BR}}", fmt::format("{:g}", s.farBack)},
                                              {"{{TAIL}}", fmt::format("{:g}", s.tail)},
                                              {"{{BOB}}", fmt::format("{:g}", s.bob)}});
    run.push_back(catalogue.add(svg::sprite(fmt::format("JaguarRun{}", k), 180, 100, posed)));
  }
  catalogue.addArray("JaguarRun", std::move(run));

  const auto stone = drawing::assetBody(assets, "bonus/digit_tile.svg");
  std::vector<platform::SpriteRef> digits;
  for (int d = 0; d <= 9; ++d) {
    auto digit = svg::sprite(fmt::format("JaguarDigit{}", d), 48, 60, stone);
    // The caption has to be attached before the sprite is moved into the catalogue.
    digit.captions.push_back(
        drawing::caption(std::to_string(d), 26, palette::kGoldLight, palette::kInk, 2.5f, 0.49f, 0.56f));
    digits.push_back(catalogue.add(std::move(digit)));
  }
  catalogue.addArray("numbers", std::move(digits));
}

}  // namespace art
