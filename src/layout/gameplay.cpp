// The machine screen "Gameplay": the cabinet with its five reels, the pay lines and their
// indicators, the jackpot plates, the sena card, the cat lamps, the console of plates
// and controls, and the object "Manager" that carries Manager and gManager.
// Laid out on the 800 x 450 work area; positions come from the art's top-left figures. An
// upright window gets the same objects arranged anew (gameplay_upright.h).

#include <algorithm>
#include <array>
#include <string>

#include "art/metrics.h"
#include "art/payline_sprites.h"
#include "engine/slot_defs.h"
#include "layout/autoplay_panel.h"
#include "layout/bonus_templates.h"
#include "layout/gameplay_upright.h"
#include "layout/kit.h"
#include "layout/low_credit.h"
#include "layout/screens.h"
#include "layout/session_plate.h"
#include "layout/win_banner.h"
#include "machine/autoplay.h"
#include "machine/bad_luck_win.h"
#include "machine/count_up_coins.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/speed_toggle.h"
#include "machine/suspense_show.h"
#include "machine/win_lines_show.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/animator.h"
#include "shell/game_manager.h"
#include "shell/history_screen.h"
#include "shell/screen_song.h"
#include "shell/settings_screen.h"

namespace layout {
namespace {

namespace metrics = art::metrics;
namespace gp = names::gameplay;
using machine::Sprites;

// The name an object is created with: the last part of its path, so the layout and its readers share one spelling.
std::string nameOf(std::string_view path) { return std::string(names::leaf(path)); }
constexpr bool hangsFrom(std::string_view path, std::string_view parent) { return names::parentPath(path) == parent; }
static_assert(names::parentPath(gp::kFit) == names::kCanvas && names::leaf(gp::kFit) == names::kFit);
static_assert(hangsFrom(gp::kBackground, gp::kFit) && hangsFrom(gp::kCells, gp::kFit) &&
              hangsFrom(gp::kRunningReels, gp::kFit) && hangsFrom(gp::kLines, gp::kFit) &&
              hangsFrom(gp::kLeafs, gp::kFit) && hangsFrom(gp::kBetObjects, gp::kFit) &&
              hangsFrom(gp::kBadLuck, gp::kFit) && hangsFrom(gp::kBlackCatWin, gp::kFit));
static_assert(hangsFrom(gp::kSpin, gp::kBetObjects) && hangsFrom(gp::kLineButton, gp::kBetObjects) &&
              hangsFrom(gp::kBetButton, gp::kBetObjects) && hangsFrom(gp::kMaxBet, gp::kBetObjects) &&
              hangsFrom(gp::kBack, gp::kBetObjects) && hangsFrom(gp::kPrizeListButton, gp::kBetObjects) &&
              hangsFrom(gp::kSettingsButton, gp::kBetObjects) && hangsFrom(gp::kBetMultiplier, gp::kBetButton));
// A plate's value: a label in a plate of the fitted group.
constexpr bool isPlateValue(std::string_view path) { return hangsFrom(names::parentPath(path), gp::kFit); }
static_assert(isPlateValue(gp::kCredit) && isPlateValue(gp::kPaid) && isPlateValue(gp::kPrize) &&
              isPlateValue(gp::kLinesText) && isPlateValue(gp::kBetText) && isPlateValue(gp::kStakeText) &&
              isPlateValue(gp::kJackpots[0]) && isPlateValue(gp::kJackpots[1]) && isPlateValue(gp::kJackpots[2]));
static_assert(hangsFrom(gp::kSenaBall, names::parentPath(gp::kSenaPrize)) &&
              hangsFrom(gp::kSenaValues, names::parentPath(gp::kSenaPrize)) &&
              hangsFrom(names::parentPath(gp::kSenaPrize), gp::kFit));
static_assert(hangsFrom(names::parentPath(gp::kBadLuckPrizes[0]), gp::kBadLuck) &&
              hangsFrom(names::parentPath(gp::kBadLuckPrizes[1]), gp::kBadLuck) &&
              hangsFrom(names::parentPath(gp::kBadLuckPrizes[2]), gp::kBadLuck));

// A point given from the work area's top left (as the art describes it) in canvas pixels.
platform::Vec2 fromTopLeft(float x, float y) {
  return {x - metrics::kCanvasWidth / 2.0f, metrics::kCanvasHeight / 2.0f - y};
}

constexpr float kReelCentreY = metrics::kReelWindowTop + metrics::kReelWindowHeight / 2.0f;
constexpr platform::Color kInvisible{1, 1, 1, 0};

float reelCentreX(int reel) { return static_cast<float>(metrics::kReelWindowLeft + metrics::cellCentreX(reel)); }

Sprites spritesOf(const Assets& assets, std::string_view name) {
  const auto array = assets.sprites.array(name);
  return {array.begin(), array.end()};
}

// A plate's caption across its top edge, from the pictogram rightwards; the number below keeps its place.
void addPlateCaption(platform::SceneObject& plate, std::string variants) {
  constexpr float kLeft = -62, kWidth = 110, kHeight = 11;
  auto& caption = addTranslatedLabel(plate, std::string(names::kCaption), {kLeft + kWidth / 2, 18}, {kWidth, kHeight},
                                     std::move(variants), 9);
  caption.hAlign = platform::HAlign::Left;
  outlined(caption, kGoldText, 2.8f);
}

// A plate of the console with its number, at `valuePath`, in the part right of the pictogram,
// and its caption ("English|Portuguese|Spanish") as a tab on its top edge.
platform::Label& addPlate(platform::SceneObject& fit, std::string_view valuePath, std::string_view sprite,
                          platform::Vec2 at, const Assets& assets, std::string caption) {
  auto& plate = addImage(fit, nameOf(names::parentPath(valuePath)), assets.sprites.sprite(sprite), at).object();
  addPlateCaption(plate, std::move(caption));
  return outlined(addLabel(plate, nameOf(valuePath), {15, 0}, {100, 26}, "0", 22), platform::kWhite, 2);
}

void addReels(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  auto& cells = fit.createChild(nameOf(gp::kCells));
  g.ImageParent = cells;
  for (int row = 0; row < metrics::kRows; ++row) {
    for (int reel = 0; reel < metrics::kReels; ++reel) {
      const float y = static_cast<float>(metrics::kReelWindowTop + metrics::cellCentreY(row));
      addImage(cells, std::to_string(engine::cellIndex(reel, row)), g.MidSprites.front(),
               fromTopLeft(reelCentreX(reel), y))
          .blocksPresses = false;
    }
  }
  // Each running reel starts its loop at another frame, so the five never turn in step.
  const Sprites frames = spritesOf(assets, "ReelSpin");
  auto& running = fit.createChild(nameOf(gp::kRunningReels));
  for (int reel = 0; reel < metrics::kReels; ++reel) {
    auto& image = addImage(running, std::to_string(reel), frames.front(), fromTopLeft(reelCentreX(reel), kReelCentreY));
    image.blocksPresses = false;
    Sprites turned(frames.size());
    std::rotate_copy(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>((reel * 2) % frames.size()),
                     frames.end(), turned.begin());
    constexpr float kFrameSeconds = 0.05f;
    auto& player = image.object().add<platform::Animator>();
    player.addState({"Spin",
                     kFrameSeconds * static_cast<float>(frames.size()),
                     true,
                     {platform::AnimationTrack::sprites("", evenlyTimed(turned, kFrameSeconds))}});
    g.BackReels.emplace_back(image.object());
  }
  auto& glows = fit.createChild(nameOf(gp::kSuspense));
  auto* suspense = g.object().get<machine::SuspenseShow>();
  for (int reel = 0; reel < metrics::kReels; ++reel) {
    auto& glow = addImage(glows, std::to_string(reel), assets.sprites.sprite("ReelGlow"),
                          fromTopLeft(reelCentreX(reel), kReelCentreY));
    glow.blocksPresses = false;
    glow.object().hide();
    if (suspense) suspense->Glows.emplace_back(glow.object());
  }
}

void addLines(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  const auto overlays = assets.sprites.array("PayLines");
  auto& lines = fit.createChild(nameOf(gp::kLines));
  g.LineParent = lines;
  const auto indicators = assets.sprites.array("LineIndicators");
  auto& leafs = fit.createChild(nameOf(gp::kLeafs));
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

// The plate each winning line's caption reads on, over the foot of the reels.
void addWinCaption(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  auto* show = g.object().get<machine::WinLinesShow>();
  // In a group at the origin, which the upright layout moves with the reels.
  auto& group = fit.createChild(nameOf(gp::kWinCaption));
  auto& plate =
      addImage(group, "Plate", assets.sprites.sprite("WinCaptionPlate"),
               fromTopLeft(metrics::kCanvasWidth / 2.0f, metrics::kReelWindowTop + metrics::kReelWindowHeight - 22));
  plate.blocksPresses = false;
  plate.object().hide();
  auto& text = outlined(addLabel(plate.object(), "Text", {0, 0}, {410, 30}, "", 20), kGoldText, 2);
  if (!show) return;
  show->Lines = g.LineParent;
  show->Plate = plate.object();
  show->Caption = text;
}

void addJackpots(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  // The biggest in the middle, under the crest.
  constexpr std::array<float, 3> kCentres = {400, 228, 572};
  std::array<platform::Handle<platform::Label>*, 3> labels = {&g.jack1, &g.jack2, &g.jack3};
  for (int level = 0; level < 3; ++level) {
    const std::string_view path = gp::kJackpots[level];
    const std::string name = nameOf(names::parentPath(path));
    auto& plate = addImage(fit, name, assets.sprites.sprite(name + "Plate"),
                           fromTopLeft(kCentres[static_cast<std::size_t>(level)], 38))
                      .object();
    // The number sits in the plate's well, below its title tab.
    *labels[static_cast<std::size_t>(level)] =
        outlined(addLabel(plate, nameOf(path), {0, -7.5f}, {150, 21}, "0,00", 19), kGoldText, 1.5f);
  }
}

void addSenaCard(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  // The card panel fills the right bay; slots and the ball hole are given in panel pixels.
  constexpr float kPanelLeft = 672, kPanelTop = 84;
  auto& sena = fit.createChild(nameOf(names::parentPath(gp::kSenaPrize)));
  addImage(sena, "Panel", assets.sprites.sprite("SenaCardPanel"), fromTopLeft(kPanelLeft + 56, kPanelTop + 112));
  // Ball and card numbers are drawn on their sprites; the labels carry the numbers for the code only.
  auto& ball = addLabel(sena, nameOf(gp::kSenaBall), fromTopLeft(kPanelLeft + 56, kPanelTop + 52), {40, 40}, "0", 20);
  ball.color = kInvisible;
  auto& ballImage = addImage(ball.object(), "Image", nullptr, {0, 0});
  ball.object().child(0)->size = {40, 40};
  ballImage.setEnabled(false);
  g.senaBall = ball;
  auto& numbers =
      addLabel(sena, nameOf(gp::kSenaValues), fromTopLeft(kPanelLeft + 56, kPanelTop + 157), {88, 110}, "", 12);
  numbers.color = kInvisible;
  for (int i = 0; i < 6; ++i) {
    const float x = i % 2 == 0 ? -22.0f : 22.0f;
    const float y = static_cast<float>(1 - i / 2) * 38.0f;
    auto& slot = addImage(numbers.object(), std::to_string(i), nullptr, {x, y});
    slot.object().size = {32, 32};
    slot.setEnabled(false);
  }
  g.senaValues = numbers;
  g.senaPrize =
      outlined(addLabel(sena, nameOf(gp::kSenaPrize), fromTopLeft(kPanelLeft + 56, 322), {104, 20}, "200,00", 17),
               kGoldText, 1.5f);
  g.SenaBall_Images = spritesOf(assets, "SenaBall_Images");
  g.SenaScoreBoard_Images = spritesOf(assets, "SenaScoreBoard_Images");
}

void addBadLuck(platform::SceneObject& fit, machine::gManager& g, const Assets& assets,
                const engine::BadLuck& badLuck) {
  // Left bay: two rows of three lamps and the seventh, the big one, alone; then the three prizes.
  auto& group = fit.createChild(nameOf(gp::kBadLuck));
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
    // The losing streak the tier pays for.
    const std::string streak = std::to_string(badLuck.count[static_cast<std::size_t>(t)]);
    outlined(addLabel(group, nameOf(gp::kBadLuckStreaks[t]), fromTopLeft(34, y), {30, 22}, streak, 18), kGoldText,
             1.5f);
    const std::string_view path = gp::kBadLuckPrizes[t];
    auto& plate =
        addImage(group, nameOf(names::parentPath(path)), assets.sprites.sprite("BadLuckPrizePlate"), fromTopLeft(88, y))
            .object();
    auto& value = addLabel(plate, nameOf(path), {0, 0}, {58, 20}, "0", 16);
    value.bold = true;
    g.BadLuckBonus.emplace_back(value);
  }
}

void addBlackCatWin(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  const Sprites frames = spritesOf(assets, "BlackCatWin");
  auto& cat = addImage(fit, nameOf(gp::kBlackCatWin), frames.front(), fromTopLeft(400, kReelCentreY));
  cat.blocksPresses = false;
  constexpr float kFrameSeconds = 0.2f;
  const float duration = kFrameSeconds * static_cast<float>(frames.size() + 2);
  auto& player = cat.object().add<platform::Animator>();
  player.addState(
      {std::string(machine::kBlackCatAnimation),
       duration,
       false,
       {platform::AnimationTrack::sprites("", evenlyTimed(frames, kFrameSeconds)),
        platform::AnimationTrack::scale("", {{0, {0.6f, 0.6f}}, {0.3f, {1.5f, 1.5f}}, {duration, {1.6f, 1.6f}}}),
        platform::AnimationTrack::tint(
            "", {{0, {1, 1, 1, 1}}, {duration * 0.7f, {1, 1, 1, 1}}, {duration, {1, 1, 1, 0}}})}});
  cat.object().add<machine::BadLuckWin>();
  cat.object().hide();
  g.badLuckWin = cat.object();
}

// In the gap left of the prize plate under the spin control.
static_assert(hangsFrom(gp::kSpeedToggle, gp::kBetObjects));
void addSpeedToggle(platform::SceneObject& controls, const Assets& assets) {
  const auto sprites = assets.sprites.array("SpeedSprites");
  auto& button = addButton(controls, nameOf(gp::kSpeedToggle), sprites.front(), fromTopLeft(310, 433));
  auto& toggle = button.object().add<machine::SpeedToggle>();
  std::copy_n(sprites.begin(), std::min(sprites.size(), toggle.sprites.size()), toggle.sprites.begin());
  button.addClickHandler([&toggle] { toggle.OnClick(); });
}

// Console and corners: the plates with the numbers and every control.
void addConsole(platform::SceneObject& fit, machine::gManager& g, const Assets& assets) {
  constexpr float kPlateRow = 368, kButtonRow = 420;
  g.BetLinesText =
      addPlate(fit, gp::kLinesText, "LinesPlate", fromTopLeft(85, kPlateRow), assets, "LINES|LINHAS|LÍNEAS");
  g.BetText = addPlate(fit, gp::kBetText, "BetPlate", fromTopLeft(235, kPlateRow), assets,
                       "BET PER LINE|APOSTA POR LINHA|APUESTA POR LÍNEA");
  g.BetAmountText = addPlate(fit, gp::kStakeText, "StakePlate", fromTopLeft(565, kPlateRow), assets,
                             "TOTAL BET|APOSTA TOTAL|APUESTA TOTAL");
  g.CreditPlate =
      addPlate(fit, gp::kCredit, "CreditPlate", fromTopLeft(715, kPlateRow), assets, "CREDIT|CRÉDITO|CRÉDITO");
  g.paidText = addPlate(fit, gp::kPaid, "PaidPlate", fromTopLeft(715, kButtonRow), assets, "WIN|GANHO|GANANCIA");
  // Under the spin control, a little smaller, so the focus ring round the spin clears it.
  g.prizePlate =
      addPlate(fit, gp::kPrize, "Plate", fromTopLeft(400, 433), assets, "WIN TO PAY|PRÊMIO A PAGAR|PREMIO POR PAGAR");
  fit.find(names::leaf(names::parentPath(gp::kPrize)))->scale = {0.9f, 0.9f};

  auto& controls = fit.createChild(nameOf(gp::kBetObjects));
  auto& spin = addButton(controls, nameOf(gp::kSpin), assets.sprites.sprite("SpinButton"), fromTopLeft(400, 377));
  spin.object().scale = {0.92f, 0.92f};
  spin.addClickHandler([&g] { g.OnBetClick(); });
  g.SpinButton = spin;
  auto& lines =
      addButton(controls, nameOf(gp::kLineButton), assets.sprites.sprite("LinesButton"), fromTopLeft(85, kButtonRow));
  lines.addClickHandler([&g] { g.IncreaseBetLines(); });
  lines.setLongPressHandler([&g] { g.DecreaseBetLines(); });  // a held press (or Minus) steps down
  g.LinechangeButton = lines;
  auto& bet =
      addButton(controls, nameOf(gp::kBetButton), assets.sprites.sprite("BetButton"), fromTopLeft(235, kButtonRow));
  bet.addClickHandler([&g] { g.IncreaseBetValue(); });
  bet.setLongPressHandler([&g] { g.DecreaseBetValue(); });
  g.BetChangeButton = bet;
  // The bet again, as a badge on its control.
  g.BetMultiplier =
      outlined(addLabel(bet.object(), nameOf(gp::kBetMultiplier), {34, 14}, {30, 22}, "1", 18), kGoldText, 2);
  addButton(controls, nameOf(gp::kMaxBet), assets.sprites.sprite("MaxBetButton"), fromTopLeft(565, kButtonRow))
      .addClickHandler([&g] { g.OnMaxBetClick(); });
  auto& back = addButton(controls, nameOf(gp::kBack), assets.sprites.sprite("BackButton"), fromTopLeft(72, 36));
  back.addClickHandler([&g] { g.OnBackClick(); });
  fit.runtime().focus().setBackControl(&back);
  // The prize list and the gear share the corner, a little smaller than back.
  auto& prizes =
      addButton(controls, nameOf(gp::kPrizeListButton), assets.sprites.sprite("PrizeListButton"), fromTopLeft(763, 36));
  prizes.addClickHandler([&g] { g.OnPrizeSceneClick(); });
  auto& gear =
      addButton(controls, nameOf(gp::kSettingsButton), assets.sprites.sprite("SettingsButton"), fromTopLeft(693, 36));
  gear.addClickHandler([&rt = fit.runtime()] { shell::openSettings(rt); });
  for (platform::Button* corner : {&prizes, &gear}) corner->object().scale = {0.7f, 0.7f};
  addSpeedToggle(controls, assets);
  // The spin history, a round control in the pocket between max bet and the win plate.
  auto& history =
      addButton(controls, nameOf(gp::kHistoryButton), assets.sprites.sprite("HistoryButton"), fromTopLeft(630, 432));
  history.addClickHandler([&rt = fit.runtime()] { shell::openHistory(rt); });
  history.object().scale = {0.7f, 0.7f};
}

// So that nobody takes a designer's variant for the real game.
void addMathMark(platform::SceneObject& fit, const engine::SlotMath& math) {
  auto& mark = addLabel(fit, "MathMark", fromTopLeft(130, 8), {240, 14}, "MATH: " + math.tables().name, 12);
  outlined(mark, {1.0f, 0.35f, 0.3f, 1}, 2);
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

void registerGameplay(platform::Runtime& runtime, const Assets& assets, const engine::SlotMath* math) {
  runtime.registerScreen(std::string(names::kGameplay), [&assets, math](platform::Runtime& rt) {
    // The bridge first: it has the engine in hand before the controller starts.
    auto& holder = rt.createObject(std::string(names::kManager));
    auto& manager = holder.add<machine::Manager>();
    auto& g = holder.add<machine::gManager>();
    holder.add<machine::WinShow>().banner = winBannerTemplate(assets);
    holder.add<machine::CountUpCoins>();
    holder.add<machine::SuspenseShow>();
    holder.add<machine::WinLinesShow>();
    auto& autoplay = holder.add<machine::Autoplay>();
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
    addImage(fit, nameOf(gp::kBackground), assets.sprites.sprite("GameplayBackground"), {0, 0});
    addUprightCabinet(fit, assets);
    addReels(fit, g, assets);
    addLines(fit, g, assets);
    addWinCaption(fit, g, assets);
    addJackpots(fit, g, assets);
    addSenaCard(fit, g, assets);
    addBadLuck(fit, g, assets, (math ? *math : engine::SlotMath::builtIn()).tables().badLuck);
    addConsole(fit, g, assets);
    manager.BetObjects = *fit.find(names::leaf(gp::kBetObjects));
    addSessionPlate(*manager.BetObjects, assets);
    addAutoplay(fit, autoplay, assets);  // last of the controls: one Shift+Tab back from spin
    addLowCredit(holder, assets);
    addRealityCheck(holder, assets).addDueHandler([&autoplay] { autoplay.stop(machine::AutoplayStop::kRealityCheck); });
    addBlackCatWin(fit, g, assets);
    fit.add<UprightMachine>().scenery = assets.sprites.sprite("GameplayScenery");
    if (math) addMathMark(fit, *math);
  });
}

}  // namespace layout
