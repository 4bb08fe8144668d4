// The main menu: the logo, the credit, the sound switch and the menu's controls.

#include "shell/main_menu.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/names.h"
#include "layout/screens.h"

namespace layout {

void registerMainMenu(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kMainMenu), [&assets](platform::Runtime& rt) {
    const art::SpriteCatalogue& sprites = assets.sprites;
    // Nothing on this background lines up with the controls: it covers the window on its own.
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"));
    addImage(fit, "Logo", sprites.sprite("Logo"), {0, 124});

    auto& menu = fit.add<shell::MainMenu>();
    menu.CreditPlate = addCreditPlate(fit, sprites, {305, 193});

    platform::Button& sound = addButton(fit, std::string(names::kSoundButton), sprites.sprite("Plate"), {-305, 193});
    platform::Label& soundFace = addLabel(sound.object(), std::string(names::kCaption), {0, 0}, {120, 30}, "", 22);
    soundFace.bold = true;
    soundFace.color = kTitleColor;
    menu.SoundLabel = soundFace;
    sound.addClickHandler([&menu] { menu.OnSoundButtonClick(); });

    platform::Button& play =
        addMenuButton(fit, std::string(names::kPlayButton), sprites, "PlayButton", {0, -2}, "PLAY|JOGAR|JUGAR");
    play.addClickHandler([&menu] { menu.OnPlayButtonClick(); });
    menu.PlayButton = play;
    addMenuButton(fit, std::string(names::kAboutButton), sprites, "AboutButton", {-118, -72},
                  "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR")
        .addClickHandler([&menu] { menu.OnAboutButtonClick(); });
    addMenuButton(fit, std::string(names::kStoreButton), sprites, "StoreButton", {118, -72}, "STORE|LOJA|TIENDA")
        .addClickHandler([&menu] { menu.OnStoreButtonClick(); });
    addMenuButton(fit, std::string(names::kMoreGamesButton), sprites, "MoreGamesButton", {-118, -140},
                  "MORE GAMES|MAIS JOGOS|MÁS JUEGOS")
        .addClickHandler([&menu] { menu.OnMoreGamesClick(); });
    addMenuButton(fit, std::string(names::kFollowUsButton), sprites, "FollowUsButton", {118, -140},
                  "FOLLOW US|SIGA-NOS|SÍGUENOS")
        .addClickHandler([&menu] { menu.OnFollowUsClick(); });
  });
}

}  // namespace layout
