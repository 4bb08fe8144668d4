// The main menu: the logo, the credit, the mute, the gear, the menu's controls and Quit.

#include "shell/main_menu.h"

#include <tuple>

#include "layout/dialog.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"
#include "shell/portrait_layout.h"
#include "shell/settings_screen.h"

namespace layout {
namespace {

namespace quit = names::quit;

constexpr int kQuitDialogCanvasOrder = 20;  // over the menu and its banner

std::string nameOf(std::string_view path) { return std::string(names::leaf(path)); }

platform::Template quitDialogTemplate(const Assets& assets) {
  return {std::string(quit::kDialog), [&assets](platform::SceneObject& root) {
            platform::SceneObject& board =
                addDialog(root, assets, kQuitDialogCanvasOrder, nameOf(names::parentPath(quit::kYes)), {400, 190},
                          {470, 450}, {400, 190})
                    .board;
            addTitle(board, {0, 45}, {360, 40}, "Quit?|Sair?|¿Salir?", 28);
            for (auto [path, x, caption] :
                 {std::tuple{quit::kYes, -95.0f, "Yes|Sim|Sí"}, std::tuple{quit::kNo, 95.0f, "No|Não|No"}}) {
              platform::Button& button = addPlateButton(board, assets.sprites, nameOf(path), {x, -40}, caption);
              button.object().size = {170, 56};  // a thumb's height on an upright phone
              button.object().find(names::kCaption)->size = {156, 32};
            }
          }};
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

    // Where the platform lets a game quit (not a browser's tab): Quit, which Back presses too.
    platform::Button* quit = nullptr;
    if (rt.offersQuit()) {
      quit = &addPlateButton(fit, sprites, std::string(names::kQuitButton), {305, 145}, "QUIT|SAIR|SALIR");
      quit->addClickHandler([&menu] { menu.OnQuitButtonClick(); });
      menu.QuitButton = *quit;
      menu.QuitDialog = quitDialogTemplate(assets);
    }

    // Upright phones: the same controls stacked taller, so they are drawn half as small again.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {480, 800};
    upright.place(mute.object(), {-128, 300}, 1.5f);  // a thumb's size on a phone
    upright.place(gear.object(), {quit ? -115.0f : 0.0f, -268}, 1.25f);
    upright.place(*menu.CreditPlate->object().parent(), {150, 300});  // the plate, not its value
    upright.place(logo.object(), {0, 170});
    upright.place(play.object(), {0, -10});
    upright.place(about.object(), {-115, -100});
    upright.place(store.object(), {115, -100});
    upright.place(more.object(), {-115, -190});
    upright.place(follow.object(), {115, -190});
    if (quit) upright.place(quit->object(), {115, -268}, 1.5f);  // a thumb's size, as the mute
  });
}

}  // namespace layout
