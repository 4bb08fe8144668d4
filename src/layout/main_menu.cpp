// The main menu: the logo, the credit, the sound switch and the menu's controls.

#include "shell/main_menu.h"
#include "layout/audio_panel.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/audio_panel.h"
#include "shell/portrait_layout.h"

namespace layout {

namespace {

// The master mute under the sound switch, and the way into the audio panel below it.
void addMuteControls(platform::SceneObject& fit, const art::SpriteCatalogue& sprites, shell::MainMenu& menu,
                     platform::Template panel, shell::PortraitLayout& upright) {
  platform::Button& mute = addButton(fit, std::string(shell::kMuteButton), sprites.sprite("Plate"), {-305, 150});
  platform::Label& face = addLabel(mute.object(), std::string(names::kCaption), {8, 0}, {124, 30}, "", 17);
  face.bold = true;
  face.color = kTitleColor;
  menu.MuteLabel = face;
  mute.addClickHandler([&menu] { menu.OnMuteButtonClick(); });
  platform::Button& audio = addButton(fit, std::string(shell::kAudioButton), sprites.sprite("Plate"), {-305, 107});
  addTranslatedLabel(audio.object(), std::string(names::kCaption), {8, 0}, {124, 30}, "VOLUME|VOLUME|VOLUMEN", 17)
      .color = kTitleColor;
  audio.addClickHandler([&menu] { menu.OnAudioButtonClick(); });
  menu.audioPanel = std::move(panel);
  upright.place(mute.object(), {-110, -280}, 1.5f);  // a thumb's size on a phone
  upright.place(audio.object(), {110, -280}, 1.5f);
}

}  // namespace

void registerMainMenu(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kMainMenu), [&assets](platform::Runtime& rt) {
    const art::SpriteCatalogue& sprites = assets.sprites;
    // Nothing on this background lines up with the controls: it covers the window on its own.
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"));
    platform::Image& logo = addImage(fit, "Logo", sprites.sprite("Logo"), {0, 124});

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
    platform::Button& about = addMenuButton(fit, std::string(names::kAboutButton), sprites, "AboutButton", {-118, -72},
                                            "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR");
    about.addClickHandler([&menu] { menu.OnAboutButtonClick(); });
    platform::Button& store =
        addMenuButton(fit, std::string(names::kStoreButton), sprites, "StoreButton", {118, -72}, "STORE|LOJA|TIENDA");
    store.addClickHandler([&menu] { menu.OnStoreButtonClick(); });
    platform::Button& more = addMenuButton(fit, std::string(names::kMoreGamesButton), sprites, "MoreGamesButton",
                                           {-118, -140}, "MORE GAMES|MAIS JOGOS|MÁS JUEGOS");
    more.addClickHandler([&menu] { menu.OnMoreGamesClick(); });
    platform::Button& follow = addMenuButton(fit, std::string(names::kFollowUsButton), sprites, "FollowUsButton",
                                             {118, -140}, "FOLLOW US|SIGA-NOS|SÍGUENOS");
    follow.addClickHandler([&menu] { menu.OnFollowUsClick(); });

    // Upright phones: the same controls stacked taller, so they are drawn half as small again.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {480, 800};
    upright.place(sound.object(), {-128, 300}, 1.5f);                 // a thumb's size on a phone
    addMuteControls(fit, sprites, menu, audioPanelTemplate(assets), upright);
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
