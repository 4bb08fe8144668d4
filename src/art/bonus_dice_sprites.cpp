/*
 * Draws the die for the dice bonus as 80 x 80 sprites: six resting faces and the frames of a
 * tumble. Both sets lay circles from one pip table over the same die body. Each finished sprite
 * goes into the catalogue first, and the reference it returns joins an ordered array.
 */
#include <fmt/format.h>

#include <array>
#include <vector>

#include "art/bonus_sprites.h"
#include "art/drawing.h"
#include "art/svg_compose.h"

namespace art {
namespace {

// Pip positions on a 3 x 3 grid of the face (column, row), by face value.
using Pips = std::vector<std::pair<int, int>>;
const std::array<Pips, 6> kPips{{
    {{1, 1}},
    {{0, 0}, {2, 2}},
    {{0, 0}, {1, 1}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
}};

// Takes 1 to 6 only, since value - 1 indexes the table unchecked. Steps of 20 from 19 put centres
// at 19, 39 and 59. The diePip gradient is not defined here, so the circles must join a body that
// defines it.
std::string pips(int value) {
  std::string out;
  const double radius = value == 1 ? 11 : 8;
  for (const auto& [column, row] : kPips[static_cast<std::size_t>(value - 1)]) {
    out +=
        fmt::format(R"~(<circle cx="{}" cy="{}" r="{:g}" fill="url(#diePip)" stroke="#14201a" stroke-width="1.5"/>)~",
                    19 + column * 20, 19 + row * 20, radius);
  }
  return out;
}

}  // namespace

void addDiceSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const auto die = drawing::assetBody(assets, "bonus/die.svg");
  std::vector<platform::SpriteRef> faces;
  for (int f = 1; f <= 6; ++f) {
    faces.push_back(catalogue.add(svg::sprite(fmt::format("DiceFace{}", f), 80, 80, die + pips(f))));
  }
  catalogue.addArray("faces", std::move(faces));

  // Tumbling: the die turns a quarter over the frames, showing changing faces,
  // with a faint copy lagging behind for speed.
  constexpr std::array<int, kDiceRollFrames> kShown{3, 5, 2, 6};
  std::vector<platform::SpriteRef> roll;
  for (int k = 0; k < kDiceRollFrames; ++k) {
    // Gives 10, 32.5, 55 and 77.5 degrees for k from 0 to 3.
    const double angle = 22.5 * k + 10;
    const auto face = die + pips(kShown[static_cast<std::size_t>(k)]);
    // The faint copy trails by 20 degrees and comes first, so the solid die paints over it.
    const auto body =
        drawing::group(face, fmt::format("rotate({:g} 40 40) scale(0.82) translate(9 9)", angle - 20), 0.3) +
        drawing::group(face, fmt::format("rotate({:g} 40 40) scale(0.82) translate(9 9)", angle));
    roll.push_back(catalogue.add(svg::sprite(fmt::format("DiceRoll{}", k), 80, 80, body)));
  }
  catalogue.addArray("DiceRoll", std::move(roll));
}

}  // namespace art
