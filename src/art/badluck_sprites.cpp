#include "art/badluck_sprites.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "art/drawing.h"
#include "art/palette.h"
#include "art/svg_compose.h"

namespace art {
namespace {

struct CatPose {
  double lift;     // pixels up from the floor
  double lean;     // degrees around the cat's feet
  double squash;   // vertical scale, for the crouch before the leap
  double paw;      // degrees the waving paw is raised
  double tail;     // degrees the tail swings
  double opacity;  // the cat fades out at the end
};
constexpr std::array<CatPose, 6> kLeap{{
    {0, 0, 1.0, 0, 0, 1.0},
    {0, 0, 0.88, 0, -14, 1.0},
    {16, -8, 1.04, -120, 18, 1.0},
    {10, 4, 1.0, -165, -10, 1.0},
    {4, 0, 1.0, -135, 12, 0.7},
    {2, 0, 0.92, -30, 0, 0.3},
}};

}  // namespace

void addBadLuckSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const auto& lamp =
      catalogue.add(svg::sprite("BlackCatLamp", 40, 48, drawing::assetBody(assets, "machine/cat_lamp.svg")));
  catalogue.addArray("BlackCat", std::vector<platform::SpriteRef>(kBlackCatLamps, lamp));

  const auto badge = drawing::assetBody(assets, "machine/lamp_number.svg");
  std::vector<platform::SpriteRef> numbers;
  for (int n = 1; n <= kBlackCatLamps; ++n) {
    auto number = svg::sprite(fmt::format("BlackCatNumber{}", n), 20, 20, badge);
    number.captions.push_back(drawing::caption(std::to_string(n), 8, palette::kInk, palette::kInk, 0));
    numbers.push_back(catalogue.add(std::move(number)));
  }
  catalogue.addArray("NumbersBlackCat", std::move(numbers));

  const auto cat = drawing::assetBody(assets, "machine/black_cat.svg");
  std::vector<platform::SpriteRef> frames;
  for (std::size_t k = 0; k < kLeap.size(); ++k) {
    const auto& pose = kLeap[k];
    const auto posed =
        svg::recolour(cat, {{"{{PAW}}", fmt::format("{:g}", pose.paw)}, {"{{TAIL}}", fmt::format("{:g}", pose.tail)}});
    // Squash and lean about the feet so the cat stays on its floor line.
    const auto transform = fmt::format("translate(60 {:g}) rotate({:g}) scale(0.86 {:.3f}) translate(-60 -114)",
                                       114 - pose.lift, pose.lean, 0.86 * pose.squash);
    frames.push_back(catalogue.add(
        svg::sprite(fmt::format("BlackCatWin{}", k), 120, 120, drawing::group(posed, transform, pose.opacity))));
  }
  catalogue.addArray("BlackCatWin", std::move(frames));
}

}  // namespace art
