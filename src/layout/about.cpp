// The about screen: how to play, on the board of its background.

#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "layout/screens.h"
#include "names/names.h"
#include "shell/about_screen.h"
#include "shell/game_manager.h"
#include "shell/portrait_layout.h"
#include "shell/screen_song.h"

namespace layout {
namespace {

constexpr const char* kHowToPlay =
    "Choose how many lines to play (1 to 25) and your bet per line (1 to 10), then press SPIN.\n\n"
    "Matching icons side by side on a line pay the prize list's amount times your bet; "
    "a reel showing one icon top to bottom pays its column prize.\n\n"
    "Some combinations start a bonus round: pick the suns, guide the frog, race the jaguar, spin the "
    "roulette or roll the dice.\n\n"
    "Play all 25 lines at a bet of 2 or more to compete for the three jackpots.\n\n"
    "Short of credits? The store gives free credits every 12 hours and for every video watched. "
    "Credits are for fun only and have no money value."
    "|"
    "Escolha quantas linhas jogar (1 a 25) e a aposta por linha (1 a 10) e toque em GIRAR.\n\n"
    "Ícones iguais lado a lado numa linha pagam o valor da tabela de prêmios "
    "vezes a sua aposta; um rolo com o mesmo ícone de cima a baixo paga o prêmio de coluna.\n\n"
    "Algumas combinações abrem uma rodada bônus: escolha os sóis, guie o sapo, corra com a onça, gire a "
    "roleta ou jogue os dados.\n\n"
    "Jogue as 25 linhas com aposta de 2 ou mais para disputar os três jackpots.\n\n"
    "Sem créditos? A loja dá créditos grátis a cada 12 horas e a cada vídeo assistido. "
    "Os créditos são só para diversão e não valem dinheiro."
    "|"
    "Elige cuántas líneas jugar (1 a 25) y tu apuesta por línea (1 a 10) y pulsa GIRAR.\n\n"
    "Los iconos iguales seguidos en una línea pagan el valor de la tabla "
    "de premios por tu apuesta; un rodillo con el mismo icono de arriba abajo paga su premio de columna.\n\n"
    "Algunas combinaciones abren una ronda de bono: elige los soles, guía a la rana, corre con el jaguar, "
    "gira la ruleta o lanza los dados.\n\n"
    "Juega las 25 líneas con una apuesta de 2 o más para optar a los tres botes.\n\n"
    "¿Sin créditos? La tienda regala créditos cada 12 horas y por cada vídeo visto. "
    "Los créditos son solo para divertirse y no tienen valor en dinero.";

}  // namespace

void registerAbout(platform::Runtime& runtime, const Assets& assets) {
  runtime.registerScreen(std::string(names::kAbout), [&assets](platform::Runtime& rt) {
    rt.createObject("Song").add<shell::ScreenSong>().song = &shell::GameManager::menuMusic;
    const art::SpriteCatalogue& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.6f);
    addImage(fit, "Background", sprites.sprite("AboutBackground"), {0, 0});
    auto& about = fit.add<shell::AboutScree>();

    addTitle(fit, {0, 190}, {420, 44}, "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR", 34);
    platform::Label& body = addTranslatedLabel(fit, "HowToPlay", {0, -10}, {596, 306}, kHowToPlay, 21);
    body.color = kInkColor;
    body.hAlign = platform::HAlign::Left;
    body.vAlign = platform::VAlign::Top;

    platform::Button& back = addButton(fit, std::string(names::kBackButton), sprites.sprite("BackButton"), {-340, 190});
    back.addClickHandler([&about] { about.OnBackButtonClick(); });
    about.BackButton = back;
    // Upright, the page keeps its landscape shape; the back control goes above it, big enough for a thumb.
    auto& upright = fit.add<shell::PortraitLayout>();
    upright.workArea = {800, 700};
    upright.place(back.object(), {-300, 310}, 1.9f);
  });
}

}  // namespace layout
