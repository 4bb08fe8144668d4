// The main menu: the logo, the credit, the mute, the gear and the menu's controls.

#include "shell/main_menu.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/portrait_layout.h"
#include "shell/settings_screen.h"

namespace layout {

void registerMainMenu(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kMainMenu), [&assets](platform::Runtime& rt) {
    const art::SpriteCatalogue& sprites = assets.sprites;
    // Nothing on this background lines up with the controls: it covers the window on its own.
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"));
    platform::Image& logo = addImage(fit, "Logo", sprites.sprite("Logo"), {0, 124});

    auto& menu = fit.add<shell::MainMenu>();
    menu.CreditPlate = addCreditPlate(fit, sprites, {305, 193});

    // One press mutes everything; the gear below leads to the volumes and the other settings.
    platform::Button& mute = addButton(fit, std::string(shell::kMuteButton), sprites.sprite("Plate"), {-305, 193});
    platform::Label& muteFace = addLabel(mute.object(), std::string(names::kCaption), {0, 0}, {124, 30}, "", 17);
    muteFace.bold = true;
    muteFace.color = kTitleColor;
    menu.MuteLabel = muteFace;
    mute.addClickHandler([&menu] { menu.OnMuteButtonClick(); });
    platform::Button& gear =
        addButton(fit, std::string(names::kSettingsButton), sprites.sprite("SettingsButton"), {-327, 145});
    gear.addClickHandler([&rt] { shell::openSettings(rt); });

    platform::Button& play =
        addMenuButton(fit, std::string(names::kPlayButton), sprites, "PlayButton", {0, -2}, "PLAY|JOGAR|JUGAR");
    play.addClickHandler([&menu] { menu.OnPlayButtonClick(); });
    menu.PlayButton = play;
    platform::Button& about = addMenuButton(fit, std::string(names::kAboutButton), sprites, "AboutButton", {-118, -72},
                                            "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR");
    about.addClickHandler([&menu] { menu.OnAboutButtonClick(); });
    platform::Button& store =
        addMenuButton(fit, std::string(names::kStoreButton), sprites, "StoreButton", {118, -72}, "STORE|LOJA|TIENDA");
    store.addClickHandler([&menu] { menu.OnStoreButtonClick(); });
    platform::Button& more = addMenuButton(fit, std::string(names::kMoreGamesButton), sprites, "MoreGamesButton",
                                           {-118, -140}, "MORE GAMES|MAIS JOGOS|MÁS JUEGOS");
    more.addClickHandler([&menu] { menu.OnMoreGamesClick(); });
    menu.MoreGamesButton = more;
    platform::Button& follow = addMenuButton(fit, std::string(names::kFollowUsButton), sprites, "FollowUsButton",
                                             {118, -140}, "FOLLOW US|SIGA-NOS|SÍGUENOS");
    follow.addClickHandler([&menu] { menu.OnFollowUsClick(); });
    menu.FollowUsButton = follow;

    // Upright phones: the same controls stacked taller, so they are drawn half as small again.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {480, 800};
    upright.place(mute.object(), {-128, 300}, 1.5f);  // a thumb's size on a phone
    upright.place(gear.object(), {0, -268}, 1.25f);
    upright.place(*menu.CreditPlate->object().parent(), {150, 300});  // the plate, not its value
    upright.place(logo.object(), {0, 170});
    upright.place(play.object(), {0, -10});
    upright.place(about.object(), {-115, -100});
    upright.place(store.object(), {115, -100});
    upright.place(more.object(), {-115, -190});
    upright.place(follow.object(), {115, -190});
  });
}

}  // namespace layout
