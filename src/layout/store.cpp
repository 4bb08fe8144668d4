// The store: the daily credit and the rewarded video over five credit packs.

#include <fmt/format.h>

#include <array>

#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/game_manager.h"
#include "shell/portrait_layout.h"
#include "shell/screen_song.h"
#include "shell/store_screen.h"

namespace layout {
namespace {

// The amount is only the caption drawn on the pack: a press calls the method and passes it no
// number, so a new text here leaves the credit given as it was.
struct Pack {
  void (shell::StoreScreen::*give)();
  const char* amount;
};
// A pack's place in this table also picks its art, its button's number and its position in both
// layouts, so reordering the rows moves all of them together.
constexpr std::array<Pack, 5> kPacks{{
    {&shell::StoreScreen::Givecredit1_Reward, "+50000"},
    {&shell::StoreScreen::Givecredit2_Reward, "+100000"},
    {&shell::StoreScreen::Givecredit3_Reward, "+150000"},
    {&shell::StoreScreen::Givecredit4_Reward, "+300000"},
    {&shell::StoreScreen::Givecredit5_Reward, "+500000"},
}};
// Centre to centre, shared by the landscape row and the upright grid.
constexpr float kPackSpacing = 140;
// A pack's amount sits on the strip of its art, y 102..129 of 140.
constexpr platform::Vec2 kPackAmountAt{0, -45.5f};
// The strip is 27 high, so a box of 26 stays within it. Its middle, 115.5, lies 45.5 below the
// art's middle at 70, hence the offset above.
constexpr platform::Vec2 kPackAmountSize{108, 26};

platform::Label& addSmallTitle(platform::SceneObject& parent, std::string name, platform::Vec2 at,
                               std::string variants) {
  return outlined(addTranslatedLabel(parent, std::move(name), at, {520, 26}, std::move(variants), 19), kCaptionColor,
                  1.5f);
}

}  // namespace

void registerStore(platform::Runtime& runtime, const Assets& assets) {
  // The builder keeps a reference to the assets, not a copy, so they must outlive the registered
  // screen.
  runtime.registerScreen(std::string(names::kStore), [&assets](platform::Runtime& rt) {
    const art::SpriteCatalogue& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.6f);
    platform::Image& board = addImage(fit, "Background", sprites.sprite("StoreBackground"), {0, 0});
    auto& store = fit.add<shell::StoreScreen>();
    // Names the member instead of the clip in it, since startup binds menuMusic only once the
    // sounds are made.
    fit.add<shell::ScreenSong>().song = &shell::GameManager::menuMusic;
    // Upright phones: one column over the jungle instead of the landscape board.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {480, 800};
    upright.landscapeOnly(board.object());

    platform::Label& title = addTitle(fit, {0, 156}, {300, 40}, "STORE|LOJA|TIENDA", 30);
    upright.place(title.object(), {0, 310});
    store.CreditPlate = addCreditPlate(fit, sprites, {298, 156});
    // The handle is to the label inside the plate, so its parent is what has to move.
    upright.place(*store.CreditPlate->object().parent(), {0, 256});
    platform::Button& back = addButton(fit, std::string(names::kBackButton), sprites.sprite("BackButton"), {-330, 156});
    back.addClickHandler([&store] { store.OnBackButtonClick(); });
    store.BackButton = back;
    upright.place(back.object(), {-180, 310}, 1.15f);  // a thumb's size on a phone

    upright.place(addSmallTitle(fit, "FreeCredits", {0, 104}, "FREE CREDITS|CRÉDITOS GRÁTIS|CRÉDITOS GRATIS").object(),
                  {0, 200});
    platform::Button& daily =
        addButton(fit, std::string(names::kDailyRewardButton), sprites.sprite("DailyRewardButton"), {-140, 52});
    daily.addClickHandler([&store] { store.OnDailyRewardClick(); });
    upright.place(daily.object(), {0, 145});
    platform::Label& dailyText = addLabel(daily.object(), std::string(names::kCaption), {24, 0}, {138, 48}, "", 15);
    outlined(dailyText, kCaptionColor, 1.2f);
    store.dailyRewardPlate = dailyText;

    platform::Button& video =
        addMenuButton(fit, std::string(names::kWatchVideoButton), sprites, "WatchVideoButton", {140, 52},
                      "WATCH A VIDEO\n+4000|VEJA UM VÍDEO\n+4000|MIRA UN VÍDEO\n+4000");
    // Relies on addMenuButton giving the button a kCaption child with a Label; neither lookup is
    // checked.
    video.object().find(names::kCaption)->get<platform::Label>()->fontSize = 15;
    video.addClickHandler([&store] { store.OnWatchVideo(); });
    store.btnVideoReward = video;
    upright.place(video.object(), {0, 75});

    upright.place(
        addSmallTitle(fit, "PacksTitle", {0, -14}, "CREDIT PACKS|PACOTES DE CRÉDITOS|PAQUETES DE CRÉDITOS").object(),
        {0, 10});
    const auto packArt = sprites.array("CreditPacks");
    for (std::size_t i = 0; i < kPacks.size(); ++i) {
      // Centres the five on the middle pack: x runs -280, -140, 0, 140, 280.
      const float x = (static_cast<float>(i) - 2) * kPackSpacing;
      // Buttons are numbered from 1 while the table and art count from 0; a pack beyond the end of
      // the art gets no sprite.
      platform::Button& pack = addButton(fit, fmt::format("{}{}", names::kCreditPackButton, i + 1),
                                         i < packArt.size() ? packArt[i] : nullptr, {x, -112});
      // The method pointer is copied into each handler, while the store is shared by reference and
      // must live as long as the buttons.
      pack.addClickHandler([&store, give = kPacks[i].give] { (store.*give)(); });
      // Three over two.
      const float column = i < 3 ? static_cast<float>(i) - 1 : static_cast<float>(i) - 3.5f;
      // Packs 0 to 2 get columns -1, 0, 1, so x is -140, 0, 140; packs 3 and 4 get -0.5 and 0.5,
      // so x is -70 and 70, centred under the gaps.
      upright.place(pack.object(), {column * kPackSpacing, i < 3 ? -75.0f : -230.0f});
      platform::Label& amount =
          addLabel(pack.object(), std::string(names::kCaption), kPackAmountAt, kPackAmountSize, kPacks[i].amount, 17);
      outlined(amount, kTitleColor, 1.2f);
    }
  });
}

}  // namespace layout
