// The win banner: a shade over the machine that any press ends, the tier's title in
// the player's language, the counter on a prize plate, and coins to rain for the largest.

#include "layout/win_banner.h"

#include <fmt/format.h>

#include "layout/bonus_frame.h"
#include "layout/dialog.h"
#include "layout/gameplay_upright.h"
#include "layout/kit.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

constexpr int kBannerCanvasOrder = kBonusCanvasOrder + 2;  // over the machine and any award
constexpr int kCoins = 28;
constexpr platform::Color kShade{0.02f, 0.06f, 0.04f, 0.55f};
constexpr platform::Color kGold{1, 0.84f, 0.2f, 1};

struct Title {
  const char* name;
  const char* variants;
  platform::Color colour;
};
constexpr Title kTitles[] = {
    {"Big", "BIG WIN|GRANDE GANHO|GRAN PREMIO", kGold},
    {"Huge", "HUGE WIN|GANHO ENORME|PREMIO ENORME", {1, 0.6f, 0.15f, 1}},
    {"Mega", "MEGA WIN|MEGA GANHO|MEGA PREMIO", {1, 0.35f, 0.7f, 1}},
};

// On an upright phone the banner is the width of the reels' glass and more, as a phone
// player expects, not the landscape banner shrunk to the window's width.
class UprightBannerFit : public platform::Component {
 public:
  static constexpr platform::Vec2 kLandscapeWork{800, 450}, kUprightWork{500, 450};

  std::string_view typeName() const override { return "UprightBannerFit"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override { refit(); }
  void onScreenResized() override { refit(); }

 private:
  void refit() {
    auto* fit = object().get<shell::FitToWindow>();
    if (!fit) return;
    fit->workArea = UprightMachine::isUpright(runtime().screenSize()) ? kUprightWork : kLandscapeWork;
    fit->fit();
  }
};

}  // namespace

platform::Template winBannerTemplate(const Assets& assets) {
  return {
      std::string(kWinBanner), [&assets](platform::SceneObject& root) {
        root.add<platform::Canvas>().order = kBannerCanvasOrder;
        auto& banner = root.add<machine::WinBanner>();
        // Past the sides of the widest window; a press ends the show and still reaches the machine.
        addShade(root, assets, {2000, 460}, kShade).blocksPresses = false;
        auto& coins = root.createChild("Coins");
        for (int i = 0; i < kCoins; ++i) {
          auto& coin = addImage(coins, fmt::format("Coin{}", i), assets.sprites.sprite("WinCoin"), {0, 0});
          coin.blocksPresses = false;
          banner.Coins.emplace_back(coin.object());
        }
        auto& fit = root.createChild(std::string(names::kFit));
        fit.add<shell::FitToWindow>();
        fit.add<UprightBannerFit>();
        auto& glory = addImage(fit, "Glory", assets.sprites.sprite("JackpotAward"), {0, 40});
        glory.blocksPresses = false;
        glory.color = {1, 1, 1, 0.85f};
        for (const Title& title : kTitles) {
          platform::Label& label =
              addTranslatedLabel(fit, std::string(title.name), {0, 40}, {640, 110}, title.variants, 84);
          outlined(label, title.colour, 5);
          banner.Titles.emplace_back(label.object());
        }
        auto& plate = addImage(fit, "Plate", assets.sprites.sprite("BonusPrizePlate"), {0, -75});
        plate.blocksPresses = false;
        plate.object().size = {300, 70};
        banner.Counter = outlined(addLabel(plate.object(), "Counter", {0, 2}, {260, 50}, "0", 44), platform::kWhite, 3);
      }};
}

}  // namespace layout
