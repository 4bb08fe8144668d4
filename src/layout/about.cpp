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

// One string holds the English, Portuguese and Spanish texts in that order, split by "|", so no
// text may contain that character itself. The figures are typed in and do not follow the engine's
// constants: a change to the number of lines, the highest bet or the free credit interval has to
// be made by hand in all three.
constexpr const char* kHowToPlay =
    "Choose how many lines to play (1 to 25) and your bet per line (1 to 10), then press SPIN. Matching icons side "
    "by side on a line pay the prize list's amount times your bet; a reel of one icon top to bottom pays its column "
    "prize.\n\n"
    "Some combinations start a bonus round. You pick the suns and the frogs and roll the dice; the jaguar's race and "
    "the roulette play themselves, so just watch what they pay.\n\n"
    "The three jackpots can be won only with all 25 lines and a bet of 2 or more per line. Their plates show credits "
    "divided by 100: 2000,00 pays 200000 credits.\n\n"
    "The sena card and the cat lamps are switched off in this game: with all 25 lines, the card would draw a ball on "
    "every spin and pay for a full card, and the lamps would count losing spins in a row and pay at 5, 6 and 7. "
    "They show what the saved game holds and never move.\n\n"
    "Short of credits? The store gives free credits every 12 hours and for every video watched. Credits are for fun "
    "only and have no money value."
    "|"
    "Escolha quantas linhas jogar (1 a 25) e a aposta por linha (1 a 10) e toque em GIRAR. Ícones iguais lado a lado "
    "numa linha pagam o valor da tabela de prêmios vezes a sua aposta; um rolo com o mesmo ícone de cima a baixo "
    "paga o prêmio de coluna.\n\n"
    "Algumas combinações abrem uma rodada bônus. Você escolhe os sóis e os sapos e joga os dados; a corrida da onça e "
    "a roleta jogam sozinhas, é só ver quanto pagam.\n\n"
    "Os três jackpots só podem sair com as 25 linhas e aposta de 2 ou mais por linha. As placas mostram os créditos "
    "divididos por 100: 2000,00 paga 200000 créditos.\n\n"
    "A cartela da sena e as lâmpadas do gato estão desligadas neste jogo: com as 25 linhas, a cartela sortearia uma "
    "bola a cada jogada e pagaria a cartela cheia, e as lâmpadas contariam as jogadas perdidas seguidas e pagariam "
    "em 5, 6 e 7. Mostram o que o jogo salvo guarda e nunca se movem.\n\n"
    "Sem créditos? A loja dá créditos grátis a cada 12 horas e a cada vídeo assistido. Os créditos são só para "
    "diversão e não valem dinheiro."
    "|"
    "Elige cuántas líneas jugar (1 a 25) y tu apuesta por línea (1 a 10) y pulsa GIRAR. Los iconos iguales seguidos "
    "en una línea pagan el valor de la tabla de premios por tu apuesta; un rodillo con el mismo icono de arriba abajo "
    "paga su premio de columna.\n\n"
    "Algunas combinaciones abren una ronda de bono. Tú eliges los soles y las ranas y lanzas los dados; la carrera "
    "del jaguar y la ruleta juegan solas, solo mira lo que pagan.\n\n"
    "Los tres botes solo se pueden ganar con las 25 líneas y una apuesta de 2 o más por línea. Sus placas muestran "
    "los créditos divididos por 100: 2000,00 paga 200000 créditos.\n\n"
    "La cartilla de la sena y las lámparas del gato están apagadas en este juego: con las 25 líneas, la cartilla "
    "sacaría una bola en cada tirada y pagaría la cartilla llena, y las lámparas contarían las tiradas perdidas "
    "seguidas y pagarían en 5, 6 y 7. Muestran lo que guarda la partida y nunca se mueven.\n\n"
    "¿Sin créditos? La tienda regala créditos cada 12 horas y por cada vídeo visto. Los créditos son solo para "
    "divertirse y no tienen valor en dinero.";

}  // namespace

void registerAbout(platform::Runtime& runtime, const Assets& assets) {
  // The builder holds assets by reference, so they must outlive its registration.
  runtime.registerScreen(std::string(names::kAbout), [&assets](platform::Runtime& rt) {
    // The song is given as the address of a GameManager member, so this builder takes no clip from
    // assets.
    rt.createObject("Song").add<shell::ScreenSong>().song = &shell::GameManager::menuMusic;
    const art::SpriteCatalogue& sprites = assets.sprites;
    platform::SceneObject& fit = addScreenCanvas(rt, sprites.sprite("MainMenuBackground"), 0.6f);
    addImage(fit, "Background", sprites.sprite("AboutBackground"), {0, 0});
    // Created before the buttons because the back handler below captures it by reference. Both
    // belong to the same fitted group.
    auto& about = fit.add<shell::AboutScree>();

    addTitle(fit, {0, 190}, {420, 44}, "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR", 34);
    // One box and one font size serve all three languages, so the longest translation has to fit
    // in 596 by 306 units too.
    platform::Label& body = addTranslatedLabel(fit, "HowToPlay", {0, -10}, {596, 306}, kHowToPlay, 16);
    body.color = kInkColor;
    // Left and top alignment keep the first line in the same place however long the chosen
    // language's text is.
    body.hAlign = platform::HAlign::Left;
    body.vAlign = platform::VAlign::Top;

    platform::Button& back = addButton(fit, std::string(names::kBackButton), sprites.sprite("BackButton"), {-340, 190});
    back.addClickHandler([&about] { about.OnBackButtonClick(); });
    // The component is handed the button as well as being called by it: the handler reaches about,
    // and this gives about its way back to the control.
    about.BackButton = back;
    // Stays null where the runtime offers no log download. The upright layout further down tests
    // the same pointer, so the control is either both built and placed or left out altogether.
    platform::Button* download = nullptr;
    if (rt.offersLogDownload()) {
      download = &addPlateButton(fit, sprites, std::string(names::kDownloadLogButton), {290, 190},
                                 "DOWNLOAD LOG|BAIXAR LOG|DESCARGAR LOG");
      download->addClickHandler([&rt] { rt.downloadLog(); });
    }
    // Upright, the page keeps its landscape shape; the back control goes above it, big enough for a thumb.
    auto& upright = fit.add<shell::PortraitLayout>();
    // At 700 units instead of the usual 450, the area gains 125 above and 125 below the landscape
    // page. The controls at y 310 land in the upper band, past the page's top edge at 225 and
    // short of the new one at 350.
    upright.workArea = {800, 700};
    // Besides going up from 190 to 310, the button moves 40 units inward, which leaves its
    // enlarged face more room before the side edge at -400.
    upright.place(back.object(), {-300, 310}, 1.9f);
    // Moves inward by 100 units, from x 290 to 190, as the wide plate grows by 1.4 about its
    // position.
    if (download) upright.place(download->object(), {190, 310}, 1.4f);
  });
}

}  // namespace layout
