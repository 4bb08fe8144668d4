// The machine screen "Gameplay": the cabinet with its five reels, the pay lines and their
// indicators, the jackpot plates, the sena card, the cat lamps, the console of plates
// and controls, and the object "Manager" that carries Manager and gManager.
// Laid out on the 800 x 450 work area; positions come from the art's top-left figures.

#include <array>
#include <string>

#include "art/metrics.h"
#include "art/payline_sprites.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "layout/screens.h"
#include "layout/win_banner.h"
#include "machine/bad_luck_win.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/animator.h"
#include "shell/game_manager.h"
#include "shell/screen_song.h"

namespace layout {
namespace {

namespace metrics = art::metrics;
using machine::Sprites;

// A point given from the work area's top left (as the art describes it) in canvas pixels.
platform::Vec2 fromTopLeft(float x, float y) {
  return {x - metrics::kCanvasWidth / 2.0f, metrics::kCanvasHeight / 2.0f - y};
}

constexpr float kReelCentreY = metrics::kReelWindowTop + metrics::kReelWindowHeight / 2.0f;
constexpr platform::Color kGold{1.0f, 0.89f, 0.48f, 1};
constexpr platform::Color kInk{0.08f, 0.13f, 0.10f, 1};
constexpr platform::Color kInvisible{1, 1, 1, 0};

float reelCentreX(int reel) { return static_cast<float>(metrics::kReelWindowLeft + metrics::cellCentreX(reel)); }

Sprites spritesOf(const Assets& assets, std::string_view name) {
  const auto array = assets.sprites.array(name);
  return {array.begin(), array.end()};
}

// A plate of the console with its number in the part right of the pictogram.
platform::Label& addPlate(platform::SceneObject& parent, std::string name, std::string_view sprite, platform::Vec2 at,
                          const Assets& assets) {
  auto& plate = addImage(parent, std::move(name), assets.sprites.sprite(sprite), at).object();
  auto& value = addLabel(plate, "Value", {15, 0}, {100, 26}, "0", 22);
  value.bold = true;
  value.outline = 2;
  value.outlineColor = kInk;
  return value;
}

void addReels(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  auto& cells = fit.createChild("Reels");
  g.ImageParent = cells;
  for (int row = 0; row < metrics::kRows; ++row) {
    for (int reel = 0; reel < metrics::kReels; ++reel) {
      const float y = static_cast<float>(metrics::kReelWindowTop + metrics::cellCentreY(row));
      addImage(cells, std::to_string(row * metrics::kReels + reel), g.MidSprites.front(),
               fromTopLeft(reelCentreX(reel), y))
          .blocksPresses = false;
    }
  }
  // Each running reel starts its loop at another frame, so the five never turn in step.
  const Sprites frames = spritesOf(assets, "ReelSpin");
  auto& running = fit.createChild("Running");
  for (int reel = 0; reel < metrics::kReels; ++reel) {
    auto& image = addImage(running, std::to_string(reel), frames.front(), fromTopLeft(reelCentreX(reel), kReelCentreY));
    image.blocksPresses = false;
    std::vector<platform::AnimationTrack::SpriteFrame> keys;
    constexpr float kFrameSeconds = 0.05f;
    for (std::size_t i = 0; i < frames.size(); ++i)
      keys.push_back(
          {kFrameSeconds * static_cast<float>(i), frames[(i + static_cast<std::size_t>(reel) * 2) % frames.size()]});
    auto& player = image.object().add<platform::Animator>();
    player.addState({"Spin",
                     kFrameSeconds * static_cast<float>(frames.size()),
                     true,
                     {platform::AnimationTrack::sprites("", keys)}});
    g.BackReels.emplace_back(image.object());
  }
}

void addLines(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  const auto overlays = assets.sprites.array("PayLines");
  auto& lines = fit.createChild("Lines");
  g.LineParent = lines;
  const auto indicators = assets.sprites.array("LineIndicators");
  auto& leafs = fit.createChild("Leafs");
  g.LeafParent = leafs;
  for (int j = 0; j < art::kLineCount; ++j) {
    const auto index = static_cast<std::size_t>(j);
    auto& overlay =
        addImage(lines, std::to_string(j), overlays[index], fromTopLeft(metrics::kCanvasWidth / 2.0f, kReelCentreY));
    overlay.blocksPresses = false;
    overlay.object().hide();
    const art::CanvasPoint at = art::lineIndicatorCentre(j);
    addImage(leafs, std::to_string(j), indicators[index], fromTopLeft(at.x, at.y)).blocksPresses = false;
  }
}

void addJackpots(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  // The biggest in the middle, under the crest.
  constexpr std::array<float, 3> kCentres = {400, 228, 572};
  std::array<platform::Handle<platform::Label>*, 3> labels = {&g.jack1, &g.jack2, &g.jack3};
  for (int level = 0; level < 3; ++level) {
    const std::string name = "Jackpot" + std::to_string(level + 1);
    auto& plate = addImage(fit, name, assets.sprites.sprite(name + "Plate"),
                           fromTopLeft(kCentres[static_cast<std::size_t>(level)], 38))
                      .object();
    // The number sits in the plate's well, below its title tab.
    auto& value = addLabel(plate, "Value", {0, -7.5f}, {150, 21}, "0,00", 19);
    value.bold = true;
    value.color = kGold;
    value.outline = 1.5f;
    value.outlineColor = kInk;
    *labels[static_cast<std::size_t>(level)] = value;
  }
}

void addSenaCard(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  // The card panel fills the right bay; slots and the ball hole are given in panel pixels.
  constexpr float kPanelLeft = 672, kPanelTop = 84;
  auto& sena = fit.createChild("Sena");
  addImage(sena, "Panel", assets.sprites.sprite("SenaCardPanel"), fromTopLeft(kPanelLeft + 56, kPanelTop + 112));
  // Ball and card numbers are drawn on their sprites; the labels carry the numbers for the code only.
  auto& ball = addLabel(sena, "Ball", fromTopLeft(kPanelLeft + 56, kPanelTop + 52), {40, 40}, "0", 20);
  ball.color = kInvisible;
  auto& ballImage = addImage(ball.object(), "Image", nullptr, {0, 0});
  ball.object().child(0)->size = {40, 40};
  ballImage.setEnabled(false);
  g.senaBall = ball;
  auto& numbers = addLabel(sena, "Numbers", fromTopLeft(kPanelLeft + 56, kPanelTop + 157), {88, 110}, "", 12);
  numbers.color = kInvisible;
  for (int i = 0; i < 6; ++i) {
    const float x = i % 2 == 0 ? -22.0f : 22.0f;
    const float y = static_cast<float>(1 - i / 2) * 38.0f;
    auto& slot = addImage(numbers.object(), std::to_string(i), nullptr, {x, y});
    slot.object().size = {32, 32};
    slot.setEnabled(false);
  }
  g.senaValues = numbers;
  auto& prize = addLabel(sena, "Prize", fromTopLeft(kPanelLeft + 56, 322), {104, 20}, "200,00", 17);
  prize.bold = true;
  prize.color = kGold;
  prize.outline = 1.5f;
  prize.outlineColor = kInk;
  g.senaPrize = prize;
  g.SenaBall_Images = spritesOf(assets, "SenaBall_Images");
  g.SenaScoreBoard_Images = spritesOf(assets, "SenaScoreBoard_Images");
}

void addBadLuck(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  // Left bay: two rows of three lamps and the seventh, the big one, alone; then the three prizes.
  auto& group = fit.createChild("BadLuck");
  const auto lamps = assets.sprites.array("BlackCat");
  const auto numbers = assets.sprites.array("NumbersBlackCat");
  for (int i = 0; i < 7; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const bool last = i == 6;
    const float x = last ? 72.0f : 34.0f + 38.0f * static_cast<float>(i % 3);
    const float y = last ? 196.0f : 106.0f + 46.0f * static_cast<float>(i / 3);
    auto& lamp = addImage(group, "Cat" + std::to_string(i), lamps[index], fromTopLeft(x, y));
    if (!last) lamp.object().size = {34, 41};
    auto& number = addImage(lamp.object(), "Number", numbers[index], {12, -14});
    number.object().size = last ? platform::Vec2{20, 20} : platform::Vec2{17, 17};
    g.BlackCat.emplace_back(lamp);
    g.NumbersBlackCat.emplace_back(number);
  }
  for (int t = 0; t < 3; ++t) {
    const float y = 250.0f + 28.0f * static_cast<float>(t);
    auto& tier = addLabel(group, "Tier" + std::to_string(t), fromTopLeft(34, y), {30, 22}, std::to_string(5 + t), 18);
    tier.bold = true;
    tier.color = kGold;
    tier.outline = 1.5f;
    tier.outlineColor = kInk;
    auto& plate =
        addImage(group, "Prize" + std::to_string(t), assets.sprites.sprite("BadLuckPrizePlate"), fromTopLeft(88, y))
            .object();
    auto& value = addLabel(plate, "Value", {0, 0}, {58, 20}, "0", 16);
    value.bold = true;
    g.BadLuckBonus.emplace_back(value);
  }
}

void addBlackCatWin(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  const Sprites frames = spritesOf(assets, "BlackCatWin");
  auto& cat = addImage(fit, "BlackCatWin", frames.front(), fromTopLeft(400, kReelCentreY));
  cat.blocksPresses = false;
  std::vector<platform::AnimationTrack::SpriteFrame> keys;
  constexpr float kFrameSeconds = 0.2f;
  for (std::size_t i = 0; i < frames.size(); ++i) keys.push_back({kFrameSeconds * static_cast<float>(i), frames[i]});
  const float duration = kFrameSeconds * static_cast<float>(frames.size() + 2);
  auto& player = cat.object().add<platform::Animator>();
  player.addState(
      {std::string(machine::kBlackCatAnimation),
       duration,
       false,
       {platform::AnimationTrack::sprites("", keys),
        platform::AnimationTrack::scale("", {{0, {0.6f, 0.6f}}, {0.3f, {1.5f, 1.5f}}, {duration, {1.6f, 1.6f}}}),
        platform::AnimationTrack::tint(
            "", {{0, {1, 1, 1, 1}}, {duration * 0.7f, {1, 1, 1, 1}}, {duration, {1, 1, 1, 0}}})}});
  cat.object().add<machine::BadLuckWin>();
  cat.object().hide();
  g.badLuckWin = cat.object();
}

// Console and corners: the plates with the numbers and every control.
void addConsole(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  constexpr float kPlateRow = 368, kButtonRow = 420;
  g.BetLinesText = addPlate(fit, "LinesPlate", "LinesPlate", fromTopLeft(85, kPlateRow), assets);
  g.BetText = addPlate(fit, "BetPlate", "BetPlate", fromTopLeft(235, kPlateRow), assets);
  g.BetAmountText = addPlate(fit, "StakePlate", "StakePlate", fromTopLeft(565, kPlateRow), assets);
  g.CreditPlate = addPlate(fit, "CreditPlate", "CreditPlate", fromTopLeft(715, kPlateRow), assets);
  g.paidText = addPlate(fit, "PaidPlate", "PaidPlate", fromTopLeft(715, kButtonRow), assets);
  // Under the spin control, a little smaller, so the focus ring round the spin clears it.
  g.prizePlate = addPlate(fit, "PrizePlate", "Plate", fromTopLeft(400, 433), assets);
  fit.find("PrizePlate")->scale = {0.9f, 0.9f};

  auto& controls = fit.createChild("BetObjects");
  auto& spin = addButton(controls, "Spin", assets.sprites.sprite("SpinButton"), fromTopLeft(400, 377));
  spin.object().scale = {0.92f, 0.92f};
  spin.addClickHandler([&g] { g.OnBetClick(); });
  g.SpinButton = spin;
  auto& lines = addButton(controls, "Lines", assets.sprites.sprite("LinesButton"), fromTopLeft(85, kButtonRow));
  lines.addClickHandler([&g] { g.IncreaseBetLines(); });
  g.LinechangeButton = lines;
  auto& bet = addButton(controls, "Bet", assets.sprites.sprite("BetButton"), fromTopLeft(235, kButtonRow));
  bet.addClickHandler([&g] { g.IncreaseBetValue(); });
  g.BetChangeButton = bet;
  // The bet again, as a badge on its control.
  auto& multiplier = addLabel(bet.object(), "Multiplier", {34, 14}, {30, 22}, "1", 18);
  multiplier.bold = true;
  multiplier.color = kGold;
  multiplier.outline = 2;
  multiplier.outlineColor = kInk;
  g.BetMultiplier = multiplier;
  addButton(controls, "MaxBet", assets.sprites.sprite("MaxBetButton"), fromTopLeft(565, kButtonRow))
      .addClickHandler([&g] { g.OnMaxBetClick(); });
  auto& back = addButton(controls, "Back", assets.sprites.sprite("BackButton"), fromTopLeft(72, 36));
  back.addClickHandler([&g] { g.OnBackClick(); });
  fit.runtime().focus().setBackControl(&back);
  addButton(controls, "PrizeList", assets.sprites.sprite("PrizeListButton"), fromTopLeft(728, 36))
      .addClickHandler([&g] { g.OnPrizeSceneClick(); });
}

void bindTemplates(machine::Manager& manager, const Assets& assets) {
  manager.Bonus1 = sunBonusTemplate(assets);
  manager.Bonus2 = frogBonusTemplate(assets);
  manager.Bonus4 = jaguarBonusTemplate(assets);
  manager.Bonus5 = rouletteBonusTemplate(assets);
  manager.Bonus6 = diceBonusTemplate(assets);
  manager.JackpotBonus = jackpotAwardTemplate(assets);
  manager.senaBonus = senaAwardTemplate(assets);
}

}  // namespace

void registerGameplay(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kGameplay), [&assets](platform::Runtime& rt) {
    // The bridge first: it has the engine in hand before the controller starts.
    auto& holder = rt.createObject(std::string(names::kManager));
    auto& manager = holder.add<machine::Manager>();
    auto& g = holder.add<machine::gManager>();
    holder.add<machine::WinShow>().banner = winBannerTemplate(assets);
    holder.add<shell::ScreenSong>().song = &shell::GameManager::machineMusic;
    bindTemplates(manager, assets);
    g.UpperSprites = spritesOf(assets, "UpperSprites");
    g.MidSprites = spritesOf(assets, "MidSprites");
    g.DownSprites = spritesOf(assets, "DownSprites");
    g.UpperSpritesLarge = spritesOf(assets, "UpperSpritesLarge");
    g.MidSpritesLarge = spritesOf(assets, "MidSpritesLarge");
    g.DownSpritesLarge = spritesOf(assets, "DownSpritesLarge");

    // The cabinet's bays line up with the plates, so the art itself stays in the fitted group;
    // a dimmed copy behind fills the bars of a 4:3 or upright window.
    auto& fit = addScreenCanvas(rt, assets.sprites.sprite("GameplayBackground"), 0.45f);
    addImage(fit, "Background", assets.sprites.sprite("GameplayBackground"), {0, 0});
    addReels(fit, g, assets);
    addLines(fit, g, assets);
    addJackpots(fit, g, assets);
    addSenaCard(fit, g, assets);
    addBadLuck(fit, g, assets);
    addConsole(fit, g, assets);
    manager.BetObjects = *fit.find("BetObjects");
    addBlackCatWin(fit, g, assets);
  });
}

}  // namespace layout
