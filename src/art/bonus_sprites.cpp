/*
 * Builds the sprites for the sun and frog bonuses, the plates and the award medallions, and
 * gathers the other bonus builders behind one call. SVG bodies are read from the assets folder,
 * recoloured by text swaps or wrapped in transforms, and joined as strings in which later parts
 * paint over earlier ones. The catalogue is the shared state: a sprite is added to it first, and
 * the reference that comes back is used to form the named animation and prize arrays. Numbers on
 * coins and balls are captions, not part of the drawing.
 */
#include "art/bonus_sprites.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "art/drawing.h"
#include "art/palette.h"
#include "art/sena_sprites.h"
#include "art/svg_compose.h"

namespace art {
namespace {

namespace p = palette;

// Closed suns are sleepy amber, bad suns an eclipse in purples, so a glance tells them apart.
const svg::Swaps kClosedSun{{"#fff7c2", "#f3e3bb"}, {"#ffd23a", "#d9a74a"}, {"#f7761d", "#a8662c"},
                            {"#ffb347", "#c98a3a"}, {"#e0312f", "#8a4a22"}, {"#ffe27a", "#d9b36a"}};
// Replaces the same six source colours as the closed sun. Both tables work only while their
// left-hand colours are spelled as in sun.svg, so a change of colour there needs a change here.
const svg::Swaps kBadSun{{"#fff7c2", p::kLavender}, {"#ffd23a", p::kPurple}, {"#f7761d", p::kPurpleDeep},
                         {"#ffb347", p::kStone},    {"#e0312f", "#3b3550"},  {"#ffe27a", "#9a96a8"}};
// The second frog stage pays more and shines magenta.
const svg::Swaps kStageTwoCoin{
    {"#fff4d6", "#ffe0f2"}, {"#ffd23a", p::kPink}, {"#a8660c", p::kMagentaDeep}, {"#b8410e", p::kGoldDeep}};

constexpr std::array<int, 4> kStageOnePrizes{50, 75, 100, 150};
// Stage one also has a 150, so the two stages use different name prefixes to keep their sprites
// apart.
constexpr std::array<int, 5> kStageTwoPrizes{150, 200, 250, 500, 1000};

// Longer amounts get smaller type to fit the 72-pixel coin: 75 is set at 16, 250 at 13.5 and 1000
// at 11.
platform::Sprite prizeCoin(std::string name, std::string_view coin, int prize, std::string_view outline) {
  auto sprite = svg::sprite(std::move(name), 72, 72, coin);
  const auto text = std::to_string(prize);
  sprite.captions.push_back(drawing::caption(text,
                                             text.size() > 3   ? 11.0f
                                             : text.size() > 2 ? 13.5f
                                                               : 16.0f,
                                             p::kWhite, outline, 2.5f));
  return sprite;
}

// Colour holds at 0.9 opacity out to 40% of the radius, then fades to nothing at the edge. The
// gradient id is fixed, so use one halo per drawing; a second would define the same id again.
std::string halo(double cx, double cy, double r, std::string_view colour) {
  return fmt::format(
      R"~(<defs><radialGradient id="halo" cx="50%" cy="50%" r="50%"><stop offset="0.4" stop-color="{0}" stop-opacity="0.9"/>)~"
      R"~(<stop offset="1" stop-color="{0}" stop-opacity="0"/></radialGradient></defs>)~"
      R"~(<circle cx="{1:g}" cy="{2:g}" r="{3:g}" fill="url(#halo)"/>)~",
      colour, cx, cy, r);
}

}  // namespace

void addSunSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  const auto sun = drawing::assetBody(assets, "bonus/sun.svg");
  const auto face = [&](std::string_view file) { return drawing::assetBody(assets, fmt::format("bonus/{}", file)); };
  const auto closed = svg::recolour(sun, kClosedSun) + face("sun_face_sleep.svg");
  // The halo comes first so it glows from behind the sun; its radius of 44 reaches the edges of
  // the 88-pixel tile.
  const auto good = halo(44, 44, 44, p::kGoldLight) + sun + face("sun_face_happy.svg");
  const auto bad = svg::recolour(sun, kBadSun) + face("sun_face_grumpy.svg");
  catalogue.add(svg::sprite("SunClosed", 88, 88, closed));
  catalogue.add(svg::sprite("SunGood", 88, 88, good));
  catalogue.add(svg::sprite("SunBad", 88, 88, bad));

  // Opening: a good sun swells and bursts awake, a bad one shudders and darkens.
  struct Step {
    // False draws the closed sun, true the drawing passed in as opened.
    bool opened;
    double scale, turn;
  };
  // Registers one animation. The frame number is the vector's size before the push, so names run
  // from SunGoodFrames0 upwards and match the array index. Scaling and turning happen about (44,
  // 44), the middle of the tile, so the sun stays in place.
  const auto frames = [&](std::string_view name, std::string_view opened, std::initializer_list<Step> steps) {
    std::vector<platform::SpriteRef> out;
    for (const auto& step : steps) {
      const auto transform =
          fmt::format("translate(44 44) rotate({:g}) scale({:g}) translate(-44 -44)", step.turn, step.scale);
      out.push_back(catalogue.add(svg::sprite(fmt::format("{}{}", name, out.size()), 88, 88,
                                              drawing::group(step.opened ? opened : closed, transform))));
    }
    catalogue.addArray(std::string(name), std::move(out));
  };
  // The closed sun draws in to 0.86, then the open one springs to full size and settles at 0.95.
  frames("SunGoodFrames", good, {{false, 0.94, 0}, {false, 0.86, 0}, {true, 1.0, 0}, {true, 0.95, 0}});
  // The size stays at 0.94 while the tilt goes from -10 to 10 degrees; the bad face appears at -6
  // and comes to rest upright.
  frames("SunBadFrames", bad, {{false, 0.94, -10}, {false, 0.94, 10}, {true, 0.94, -6}, {true, 0.94, 0}});
}

void addFrogSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  // The bonus frog is the reel's frog icon, so the player knows who triggered the round.
  const auto frog = drawing::group(drawing::assetBody(assets, "icons/icon6.svg"), "scale(1.2)");
  // Must be added before the idle array is built, because that array fetches it again by name for
  // its resting frame.
  catalogue.add(svg::sprite("Frog", 110, 96, frog));
  // Uses the same 1.2 scale as the frog, so the blink overlay lines up with it.
  const auto blink = drawing::group(drawing::assetBody(assets, "bonus/frog_blink.svg"), "scale(1.2)");
  // Stretches by 4% about the bottom edge at y = 96, so the feet stay put while the top of the
  // 96-pixel box rises 3.84 pixels.
  const auto breathe = drawing::group(frog, "translate(0 96) scale(1 1.04) translate(0 -96)");
  catalogue.addArray("FrogIdle",
                     {catalogue.add(svg::sprite("FrogIdle0", 110, 96, breathe)),
                      catalogue.add(svg::sprite("FrogIdle1", 110, 96, frog + blink)), catalogue.sprite("Frog")});
  catalogue.add(svg::sprite("LilyPad", 120, 44, drawing::assetBody(assets, "bonus/lily_pad.svg")));

  struct Hop {
    double lift, squash;
  };
  constexpr std::array<Hop, 4> kHops{{{0, 1.0}, {0, 0.86}, {18, 1.1}, {34, 1.0}}};
  std::vector<platform::SpriteRef> jump;
  for (std::size_t k = 0; k < kHops.size(); ++k) {
    // Moves the foot line to the origin, squashes there, then sets it down at 130 - lift. In the
    // last frame the feet are at 96 and the top of the 96-pixel box at 0, so at full height a lift
    // above 34 would leave the 130-pixel tile.
    const auto transform =
        fmt::format("translate(0 {:g}) scale(1 {:.3f}) translate(0 -96)", 130 - kHops[k].lift, kHops[k].squash);
    jump.push_back(catalogue.add(svg::sprite(fmt::format("FrogJump{}", k), 110, 130, drawing::group(frog, transform))));
  }
  catalogue.addArray("FrogJump", std::move(jump));

  const auto coin = drawing::assetBody(assets, "bonus/prize_coin.svg");
  std::vector<platform::SpriteRef> stageOne;
  for (const int prize : kStageOnePrizes) {
    stageOne.push_back(catalogue.add(prizeCoin(fmt::format("FrogPrize{}", prize), coin, prize, p::kOrangeDeep)));
  }
  // Joins the array last, so it sits at index 4, after the four coins.
  stageOne.push_back(
      catalogue.add(svg::sprite("FrogNextStage", 72, 72, drawing::assetBody(assets, "bonus/next_stage.svg"))));
  catalogue.addArray("bonus2Imgages", std::move(stageOne));

  // Only the colours change, so both stages share one coin drawing.
  const auto stageTwoCoin = svg::recolour(coin, kStageTwoCoin);
  std::vector<platform::SpriteRef> stageTwo;
  for (const int prize : kStageTwoPrizes) {
    stageTwo.push_back(
        catalogue.add(prizeCoin(fmt::format("FrogStage2Prize{}", prize), stageTwoCoin, prize, p::kMagentaDeep)));
  }
  catalogue.addArray("bonus3Images", std::move(stageTwo));
  // The coins that rain over the machine for a huge or mega win.
  catalogue.add(svg::sprite("WinCoin", 36, 36, drawing::group(coin, "scale(0.5)")));
}

void addBonusPlates(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  catalogue.add(svg::sprite("BonusPrizePlate", 240, 56, drawing::assetBody(assets, "bonus/plate_prize.svg")));
  catalogue.add(svg::sprite("BonusTitlePlate", 320, 64, drawing::assetBody(assets, "bonus/plate_title.svg")));

  // Award medallions: the jackpot seven and the sena cup in a burst of glory rays.
  const auto rays = fmt::format(
      R"~(<path d="M120 120L109.7 2.4L130.3 2.4ZM120 120L146.5 5.0L166.1 11.4ZM120 120L180.8 18.9L197.4 30.9ZM120 120L209.1 42.6L221.1 59.2ZM120 120L228.6 73.9L235.0 93.5ZM120 120L237.6 109.7L237.6 130.3ZM120 120L235.0 146.5L228.6 166.1ZM120 120L221.1 180.8L209.1 197.4ZM120 120L197.4 209.1L180.8 221.1ZM120 120L166.1 228.6L146.5 235.0ZM120 120L130.3 237.6L109.7 237.6ZM120 120L93.5 235.0L73.9 228.6ZM120 120L59.2 221.1L42.6 209.1ZM120 120L30.9 197.4L18.9 180.8ZM120 120L11.4 166.1L5.0 146.5ZM120 120L2.4 130.3L2.4 109.7ZM120 120L5.0 93.5L11.4 73.9ZM120 120L18.9 59.2L30.9 42.6ZM120 120L42.6 30.9L59.2 18.9ZM120 120L73.9 11.4L93.5 5.0Z" fill="{}" fill-opacity="0.55"/>)~",
      p::kGoldLight);
  const auto jackpot = drawing::assetBody(assets, "icons/icon9.svg");
  // Halo, rays and emblem are layered from back to front. The rays' path is drawn around (120,
  // 120), so it fits only a 240 x 240 sprite.
  catalogue.add(
      svg::sprite("JackpotAward", 240, 240, halo(120, 120, 110, p::kGold) + rays + svg::placed(jackpot, 12, 22, 2.35)));

  const auto ball = drawing::assetBody(assets, "machine/sena_ball.svg");
  std::string sena = halo(120, 120, 110, p::kTurquoise) + rays +
                     svg::placed(drawing::assetBody(assets, "bonus/trophy.svg"), 30, 26, 1.5);
  struct Ball {
    int number;
    double x, y;
  };
  // Each x and y is the top left of a ball whose centre lies 20 pixels further in. The positions
  // mirror each other about the middle: the outer centres are at x = 32 and 208, the inner ones at
  // 64 and 176.
  constexpr std::array<Ball, 4> kBalls{{{7, 12, 146}, {23, 44, 186}, {51, 156, 186}, {88, 188, 146}}};
  for (const auto& b : kBalls) sena += svg::placed(senaBallDrawing(b.number, ball), b.x, b.y, 1.0);
  auto award = svg::sprite("SenaAward", 240, 240, sena);
  for (const auto& b : kBalls) {
    // Turns the ball's centre into fractions with y measured from the bottom. Ball 7 has its
    // centre at (32, 166), which gives about 0.133 and 0.308. Reading the same table as the
    // drawing loop keeps each number on its ball.
    award.captions.push_back(drawing::caption(std::to_string(b.number), 10, p::kInk, p::kInk, 0,
                                              static_cast<float>((b.x + 20) / 240),
                                              static_cast<float>(1 - (b.y + 20) / 240)));
  }
  catalogue.add(std::move(award));
}

// None of these builders looks up a sprite that another one added; the only lookup by name, for
// the frog, stays within its own builder. The roulette needs no assets path because its wheel is
// drawn in code.
void addBonusSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets) {
  addSunSprites(catalogue, assets);
  addFrogSprites(catalogue, assets);
  addJaguarSprites(catalogue, assets);
  addRouletteSprites(catalogue);
  addDiceSprites(catalogue, assets);
  addBonusPlates(catalogue, assets);
}

}  // namespace art
