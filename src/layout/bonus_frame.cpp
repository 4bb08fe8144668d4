#include "layout/bonus_frame.h"

#include "layout/kit.h"
#include "layout/names.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/label.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

constexpr platform::Color kGoldText{1.0f, 0.886f, 0.478f, 1};  // palette kGoldLight
constexpr platform::Color kInk{0.078f, 0.125f, 0.102f, 1};     // palette kInk
// The award banner spans the work area's top down to just above the machine's bottom strip.
constexpr float kBannerTop = 225;
constexpr float kBannerBottom = -118;

platform::SceneObject& addFit(platform::SceneObject& root) {
  auto& fit = root.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>();
  return fit;
}

platform::Label& outlined(platform::Label& label, platform::Color color, float outline) {
  label.bold = true;
  label.color = color;
  label.outline = outline;
  label.outlineColor = kInk;
  return label;
}

}  // namespace

platform::SceneObject& addBonusScreen(platform::SceneObject& root, const Assets& assets, std::string_view background) {
  root.add<platform::Canvas>().order = kBonusCanvasOrder;
  // On the root itself, so the fitted group stays its first child and the art fills the height.
  platform::SpriteRef art = assets.sprites.sprite(background);
  root.size = art ? platform::Vec2{art->width, art->height} : platform::Vec2{1000, 450};
  root.add<platform::Image>().sprite = std::move(art);
  return addFit(root);
}

void addBonusPlates(platform::SceneObject& fit, const Assets& assets, const BonusPlates& plates,
                    bonus::BonusScreen& screen) {
  auto& title = addImage(fit, "TitlePlate", assets.sprites.sprite("BonusTitlePlate"), plates.titleAt);
  outlined(addLabel(title.object(), "Title", {0, 2}, {290, 44}, plates.title, 32), platform::kWhite, 3);

  auto& prize = addImage(fit, "PrizePlate", assets.sprites.sprite("BonusPrizePlate"), plates.prizeAt);
  screen.BonusText = outlined(addLabel(prize.object(), "BonusText", {0, 0}, {210, 44}, "0", 36), kGoldText, 2);
  screen.PrizeText =
      outlined(addLabel(prize.object(), "PrizeText", {0, 42}, {200, 28}, plates.prizeCaption, 22), platform::kWhite, 2);

  if (!plates.ownCredit) return;
  auto& credit = addImage(fit, "CreditPlate", assets.sprites.sprite("CreditPlate"), plates.creditAt);
  screen.CreditPlate = outlined(addLabel(credit.object(), "Credit", {15, 0}, {100, 28}, "", 20), platform::kWhite, 1);
}

platform::SceneObject& addAwardScreen(platform::SceneObject& root, const Assets& assets, std::string_view background,
                                      std::string_view medal) {
  root.add<platform::Canvas>().order = kBonusCanvasOrder;
  auto& fit = addFit(root);
  auto& banner = addImage(fit, "Banner", assets.sprites.sprite(background), {0, (kBannerTop + kBannerBottom) / 2});
  banner.object().size = {1000, kBannerTop - kBannerBottom};
  addImage(fit, "Medal", assets.sprites.sprite(medal), {-200, 50});
  return fit;
}

}  // namespace layout
