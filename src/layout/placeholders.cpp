// Screens still to be built: a title and a way back, so every screen name loads.
// Each goes once its real layout lands.

#include "layout/kit.h"
#include "layout/names.h"
#include "layout/screens.h"

namespace layout {
namespace {

void registerPlaceholder(platform::Runtime& runtime, const Assets& assets, std::string_view name,
                         std::string_view background) {
  // The builder is kept after this function returns. It copies the two views but not their
  // characters, and refers to the assets, so the texts behind name and background must last as
  // long as the registration; the callers pass literals and constants.
  runtime.registerScreen(std::string(name), [&assets, name, background](platform::Runtime& rt) {
    auto& fit = addScreenCanvas(rt);
    addImage(fit, "Background", assets.sprites.sprite(background), {0, 0});
    addLabel(fit, "Title", {0, 150}, {600, 60}, std::string(name), 40).bold = true;
    auto& back = addButton(fit, "Back", assets.sprites.sprite("BackButton"), {-330, 180});
    // The handler holds only the runtime, not the screen's own pieces.
    back.addClickHandler([&rt] { rt.loadScreen(names::kMainMenu); });
    // The views compare by text, so a name spelled the same as the main menu's gets the Play
    // control too.
    if (name == names::kMainMenu) {
      auto& play = addButton(fit, "Play", assets.sprites.sprite("PlayButton"), {0, -60});
      play.addClickHandler([&rt] { rt.loadScreen(names::kGameplay); });
    }
  });
}

}  // namespace

void registerMainMenu(platform::Runtime& runtime, const Assets& assets) {
  registerPlaceholder(runtime, assets, names::kMainMenu, "MainMenuBackground");
}
void registerAbout(platform::Runtime& runtime, const Assets& assets) {
  registerPlaceholder(runtime, assets, names::kAbout, "AboutBackground");
}
void registerStore(platform::Runtime& runtime, const Assets& assets) {
  registerPlaceholder(runtime, assets, names::kStore, "StoreBackground");
}
void registerPrizeList(platform::Runtime& runtime, const Assets& assets) {
  registerPlaceholder(runtime, assets, names::kPrizeList, "PrizeListBackground");
}

}  // namespace layout
