#include "layout/gameplay_upright.h"

#include <algorithm>
#include <utility>

#include "layout/kit.h"
#include "names/names.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

namespace gp = names::gameplay;

// A path below the machine's fitted group, as the group's own find() takes it.
constexpr std::string_view inFit(std::string_view path) { return path.substr(gp::kFit.size() + 1); }
// A plate: the parent of its value label.
constexpr std::string_view plateOf(std::string_view value) { return inFit(names::parentPath(value)); }

constexpr float kHalf = UprightMachine::kWidth / 2;
constexpr float kMargin = 8;
// Where the landscape layout has the reels' centre and the two bays' centres (the
// background's bays), in the group's units.
constexpr platform::Vec2 kReelCentre{0, 9};
constexpr platform::Vec2 kBadLuckBay{-328, 19}, kSenaBay{328, 19};
constexpr float kBayHeight = 272, kBayWidth = 136;
constexpr float kSessionWidth = 56;
constexpr float kFrameHeight = 304;  // the reel frame with its shadow
// Sizes at scale 1 of what is stacked, in the group's units.
constexpr float kControlHeight = 48, kSpinHeight = 64, kPlateHeight = 36, kJackpotHeight = 52;
// Below this height (a tablet held upright rather than a phone) the controls share one row.
constexpr float kTallEnough = 900;

// Places given from the top of the window down (x from its centre), for a window `height` units tall.
struct Stack {
  float height;
  platform::Vec2 at(float x, float fromTop) const { return {x, height / 2 - fromTop}; }
};

struct Place {
  std::string_view name;
  platform::Vec2 at;
  float scale;  // 0: its own, left alone (a group moved whole, an animated picture)
};
using Places = std::vector<Place>;

// Every piece's upright place and scale, for a window `height` units tall and kWidth wide.
Places uprightPlaces(float height) {
  const Stack s{height};
  Places out;
  const auto put = [&out](std::string_view name, platform::Vec2 at, float scale) { out.push_back({name, at, scale}); };
  const bool tall = height >= kTallEnough;

  // The top: back and the prize list in the corners, the jackpots (the biggest in the middle).
  const float corner = tall ? 1.3f : 0.8f;
  const float cornerX = kHalf - kMargin - 48 * corner;
  const float cornerY = kMargin + 24 * corner;
  put(inFit(gp::kBack), s.at(-cornerX, cornerY), corner);
  put(inFit(gp::kPrizeListButton), s.at(cornerX, cornerY), corner);
  const float jackpot = tall ? 1.0f : 0.68f;
  // Upright phones: a row of their own under the corners; a short window: between the corners.
  const float jackpotY = tall ? 2 * cornerY + 6 + kJackpotHeight / 2 : cornerY;
  const float jackpotGap = 170 * jackpot + 6;
  put(plateOf(gp::kJackpots[1]), s.at(-jackpotGap, jackpotY), jackpot);
  put(plateOf(gp::kJackpots[0]), s.at(0, jackpotY), jackpot);
  put(plateOf(gp::kJackpots[2]), s.at(jackpotGap, jackpotY), jackpot);
  // The gear beside the prize list; where the jackpots share the corners' row, under it.
  const float gearY = tall ? cornerY : cornerY + 48 * corner + 4;
  put(inFit(gp::kSettingsButton), s.at(tall ? cornerX - 96 * corner - 8 : cornerX, gearY), corner);
  const float top = std::max({2 * cornerY, jackpotY + kJackpotHeight * jackpot / 2, gearY + 24 * corner});
  // The spin history beside back; where the jackpots share the corners' row, under it.
  put(inFit(gp::kHistoryButton), tall ? s.at(-cornerX + 72 * corner + 8, cornerY) : s.at(-cornerX, gearY), corner);

  // The bottom, up from the window's edge: the controls, their plates, the credit row.
  float bottom = height - kMargin - 4;
  const float plate = tall ? 1.2f : 1.0f;
  const float plateX = 140 * plate + 6;
  if (tall) {
    constexpr float spin = 1.6f, control = 1.3f;
    put(inFit(gp::kSpin), s.at(0, bottom - kSpinHeight * spin / 2), spin);
    constexpr float autoplay = 1.35f;
    put(inFit(gp::kAutoplay), s.at(120 * spin / 2 + 30 + 48 * autoplay / 2, bottom - kSpinHeight * spin / 2), autoplay);
    bottom -= kSpinHeight * spin + 8;
    const float controlX = plateX;
    put(inFit(gp::kLineButton), s.at(-controlX, bottom - kControlHeight * control / 2), control);
    put(inFit(gp::kBetButton), s.at(0, bottom - kControlHeight * control / 2), control);
    put(inFit(gp::kMaxBet), s.at(controlX, bottom - kControlHeight * control / 2), control);
    // The speed toggle in the room left of the big spin control.
    put(inFit(gp::kSpeedToggle), s.at(-(kHalf + 60 * spin) / 2, bottom + 8 + kSpinHeight * spin / 2), 1.8f);
    bottom -= kControlHeight * control + 6;
  } else {
    constexpr float spin = 1.25f, control = 1.0f, autoplay = 1.0f;
    const float row = bottom - kSpinHeight * spin / 2;
    const float gap = (UprightMachine::kWidth - 3 * 96 * control - 120 * spin - 48 * autoplay) / 6;
    float x = -kHalf + gap;
    const auto next = [&](std::string_view name, float width, float scale) {
      put(name, s.at(x + width * scale / 2, row), scale);
      x += width * scale + gap;
    };
    next(inFit(gp::kLineButton), 96, control);
    next(inFit(gp::kBetButton), 96, control);
    next(inFit(gp::kSpin), 120, spin);
    next(inFit(gp::kMaxBet), 96, control);
    next(inFit(gp::kAutoplay), 48, autoplay);
    bottom -= kSpinHeight * spin + 6;
  }
  const float platesY = bottom - kPlateHeight * plate / 2;
  put(plateOf(gp::kLinesText), s.at(-plateX, platesY), plate);
  put(plateOf(gp::kBetText), s.at(0, platesY), plate);
  put(plateOf(gp::kStakeText), s.at(plateX, platesY), plate);
  bottom -= kPlateHeight * plate + 6;
  const float credit = tall ? 1.15f : 0.95f;
  const float creditX = 140 * credit + 6;
  const float creditY = bottom - kPlateHeight * credit / 2;
  put(plateOf(gp::kCredit), s.at(-creditX, creditY), credit);
  put(plateOf(gp::kPaid), s.at(0, creditY), credit);
  put(plateOf(gp::kPrize), s.at(creditX, creditY), credit);
  // A short window has no room beside the spin control: the toggle goes left of the credit row.
  if (!tall) put(inFit(gp::kSpeedToggle), s.at(-kHalf + kMargin + 23, creditY), 1.0f);
  bottom -= kPlateHeight * credit + 4;

  // The reels on the credit row, and the bays side by side in what is left above them,
  // as big as it allows; what is left over goes evenly above and below the bays.
  const float reelsY = bottom - kFrameHeight / 2;
  const float room = bottom - kFrameHeight - top;
  const float bay = std::clamp((room - 2 * kMargin) / kBayHeight, 0.3f, 1.2f);
  const float bayY = top + room / 2;
  const platform::Vec2 reels = s.at(0, reelsY);
  const platform::Vec2 shift = reels - kReelCentre;
  for (std::string_view group : {inFit(gp::kCells), inFit(gp::kRunningReels), inFit(gp::kSuspense),
                                 inFit(gp::kWinCaption), inFit(gp::kLines), inFit(gp::kLeafs)})
    put(group, shift, 0);
  put(inFit(gp::kBlackCatWin), reels, 0);
  put(inFit(gp::kReelFrame), reels, 1);
  put(inFit(names::parentPath(gp::kAutoplayNotice)), s.at(0, reelsY + kFrameHeight / 2 - 18), 1);
  const platform::Vec2 badLuck = s.at(-kHalf / 2, bayY), sena = s.at(kHalf / 2, bayY);
  put(inFit(gp::kBadLuckBay), badLuck, bay);
  put(inFit(gp::kSenaBay), sena, bay);
  // The groups are laid out round the background's bays: scaled about those.
  put(inFit(gp::kBadLuck), badLuck - kBadLuckBay * bay, bay);
  put(plateOf(gp::kSenaPrize), sena - kSenaBay * bay, bay);
  // The session plate between the bays, as large as the gap between them allows.
  const float gap = UprightMachine::kWidth / 2 - kBayWidth * bay;
  put(inFit(gp::kSessionPlate), s.at(0, bayY), std::clamp(0.8f * gap / kSessionWidth, 0.8f, 1.8f));
  return out;
}

}  // namespace

void addUprightCabinet(platform::SceneObject& fit, const Assets& assets) {
  for (const auto& [path, sprite] : {std::pair{gp::kReelFrame, "ReelFrame"}, std::pair{gp::kBadLuckBay, "SideBay"},
                                     std::pair{gp::kSenaBay, "SideBay"}}) {
    platform::Image& art = addImage(fit, std::string(names::leaf(path)), assets.sprites.sprite(sprite), {0, 0});
    art.blocksPresses = false;
    art.object().hide();
  }
}

void UprightMachine::collect() {
  collected_ = true;
  // Every piece has an upright place at any height: any height names them all.
  for (const Place& place : uprightPlaces(kTallEnough)) {
    platform::SceneObject* piece = object().find(place.name);
    if (!piece) continue;
    pieces_.push_back({std::string(place.name), *piece, piece->position, piece->scale, piece->position});
  }
  if (platform::SceneObject* background = object().find(inFit(gp::kBackground)))
    landscapeOnly_.emplace_back(*background);
  for (const std::string_view art : gp::kUprightCabinet)
    if (platform::SceneObject* found = object().find(inFit(art))) uprightOnly_.emplace_back(*found);
  const std::string picture = std::string(names::kCanvas) + "/" + std::string(names::kBackdrop) + "/Picture";
  if (platform::SceneObject* found = runtime().find(picture)) {
    backdrop_ = *found;
    if (auto* image = found->get<platform::Image>()) {
      landscapeBackdrop_ = image->sprite;
      landscapeTint_ = image->color;
    }
  }
  if (auto* fit = object().get<shell::FitToWindow>()) landscapeArea_ = fit->workArea;
}

void UprightMachine::place(Piece& piece, bool upright, platform::Vec2 at, float scale) {
  platform::SceneObject* object = piece.object.get();
  if (!object) return;
  // A piece under way keeps how far it has gone from its place.
  const platform::Vec2 travelled = object->position - piece.placed;
  piece.placed = upright ? at : piece.landscape;
  object->position = piece.placed + travelled;
  if (scale > 0) object->scale = upright ? platform::Vec2{scale, scale} : piece.landscapeScale;
}

void UprightMachine::arrange() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;  // minimised: keep what is there
  if (!collected_) collect();
  const bool upright = isUpright(screen);
  const float height = kWidth * static_cast<float>(screen.height) / static_cast<float>(screen.width);
  const Places places = uprightPlaces(height);
  for (Piece& piece : pieces_) {
    const auto found = std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.name == piece.name; });
    if (found != places.end()) place(piece, upright, found->at, found->scale);
  }
  for (const platform::ObjectHandle& art : landscapeOnly_)
    if (art) art->setActive(!upright);
  for (const platform::ObjectHandle& art : uprightOnly_)
    if (art) art->setActive(upright);
  if (backdrop_)
    if (auto* image = backdrop_->get<platform::Image>()) {
      // Upright, the scenery is the machine's surround rather than bars: brighter.
      image->sprite = upright && scenery ? scenery : landscapeBackdrop_;
      image->color = upright && scenery ? platform::Color{0.8f, 0.8f, 0.8f, 1} : landscapeTint_;
    }
  if (auto* fit = object().get<shell::FitToWindow>()) {
    fit->workArea = upright ? platform::Vec2{kWidth, height} : landscapeArea_;
    fit->fit();
  }
}

}  // namespace layout
