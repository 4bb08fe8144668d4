#include "layout/award_frame.h"

#include "layout/bonus_frame.h"
#include "layout/kit.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/label.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

// The banner spans the work area's top down to just above the machine's console.
constexpr float kBannerTop = 225;
constexpr float kBannerBottom = -118;

}  // namespace

void addAwardFrame(platform::SceneObject& root, const Assets& assets, std::string_view background,
                   std::string_view medal, std::string title, std::string caption, bonus::BonusScreen& screen) {
  root.add<platform::Canvas>().order = kBonusCanvasOrder;
  // Fitted as the machine screen is, so the banner lies over its reels at every window shape.
  auto& fit = root.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>();
  auto& banner = addImage(fit, "Banner", assets.sprites.sprite(background), {0, (kBannerTop + kBannerBottom) / 2});
  banner.object().size = {1000, kBannerTop - kBannerBottom};
  addImage(fit, "Medal", assets.sprites.sprite(medal), {-200, 50});

  auto& titlePlate = addImage(fit, "TitlePlate", assets.sprites.sprite("BonusTitlePlate"), {120, 130});
  outlined(addTranslatedLabel(titlePlate.object(), "Title", {0, 2}, {280, 44}, std::move(title), 32), platform::kWhite,
           3);
  auto& prizePlate = addImage(fit, "PrizePlate", assets.sprites.sprite("BonusPrizePlate"), {120, 20});
  screen.BonusText = outlined(addLabel(prizePlate.object(), "BonusText", {0, 0}, {210, 44}, "0", 38), kGoldText, 3);
  screen.PrizeText =
      outlined(addTranslatedLabel(prizePlate.object(), "PrizeText", {0, 42}, {240, 26}, std::move(caption), 22),
               platform::kWhite, 2.5f);
}

}  // namespace layout
