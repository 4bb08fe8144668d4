#include "layout/session_plate.h"

#include <tuple>

#include "layout/bonus_frame.h"
#include "layout/dialog.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "machine/reality_check.h"
#include "machine/session_plate.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

namespace gp = names::gameplay;
namespace rc = names::reality;

std::string nameOf(std::string_view path) { return std::string(names::leaf(path)); }

// The pocket between the lines and bet controls, below the plates (the one beside the
// spin control holds the speed toggle): centre in work-area pixels from the top left, and
// the scale that fits it there.
constexpr float kPocketX = 160, kPocketY = 418, kPocketScale = 0.9f;
constexpr float kFigureWidth = 44;
constexpr platform::Color kGain = paletteColour(art::palette::kLeafLight);
constexpr platform::Color kLoss = paletteColour(art::palette::kPink);

constexpr int kDialogCanvasOrder = kBonusCanvasOrder + 4;  // over the machine, an award and a win banner

platform::Label& figure(platform::SceneObject& board, std::string_view path, float y, float fontSize) {
  auto& label = addLabel(board, nameOf(path), {0, y}, {kFigureWidth, fontSize + 2}, "0", fontSize);
  label.bold = true;
  return label;
}

// A caption on the left of a row of the dialog, its value on the right; at `uprightY` upright.
void dialogRow(platform::SceneObject& board, std::string_view valuePath, float y, std::string caption,
               shell::PortraitLayout& upright, float uprightY) {
  auto& title = addTranslatedLabel(board, nameOf(valuePath) + "Caption", {-80, y}, {250, 30}, std::move(caption), 20);
  title.color = kCaptionColor;
  upright.place(title.object(), {-80, uprightY});
  auto& value = outlined(addLabel(board, nameOf(valuePath), {125, y}, {150, 32}, "", 26), kGoldText, 1.5f);
  upright.place(value.object(), {125, uprightY});
}

}  // namespace

void addSessionPlate(platform::SceneObject& betObjects, const Assets& assets) {
  // The whole plate is its control: a press shows or hides the figures below its title.
  platform::Button& control = addButton(betObjects, nameOf(gp::kSessionPlate), assets.sprites.sprite("SessionPlate"),
                                        {kPocketX - 400, 225 - kPocketY});
  platform::SceneObject& plate = control.object();
  plate.scale = {kPocketScale, kPocketScale};
  auto& meter = plate.add<machine::SessionPlate>();
  meter.Toggle = control;
  outlined(addTranslatedLabel(plate, "Title", {0, 21}, {kFigureWidth, 11}, "SESSION|SESSÃO|SESIÓN", 9), kGoldText, 1);

  auto& board = plate.createChild(nameOf(gp::kSessionBoard));
  meter.Board = board;
  meter.PlayedText = figure(board, gp::kSessionPlayed, 6, 11);
  // The number of spins, with the word beside it.
  platform::Label& spins = figure(board, gp::kSessionSpins, -8, 10);
  spins.object().size = {18, 12};
  spins.object().position = {-13, -8};
  spins.hAlign = platform::HAlign::Right;
  meter.SpinsText = spins;
  auto& word = addLabel(board, "SpinsWord", {12, -8}, {26, 12}, "", 7);
  meter.SpinsWord = word;
  word.hAlign = platform::HAlign::Left;
  word.color = kCaptionColor;
  meter.NetText = figure(board, gp::kSessionNet, -21, 11);
  meter.gainColour = kGain;
  meter.lossColour = kLoss;
  meter.evenColour = platform::kWhite;
}

machine::RealityCheck& addRealityCheck(platform::SceneObject& holder, const Assets& assets) {
  auto& check = holder.add<machine::RealityCheck>();
  check.Dialog = realityCheckTemplate(assets);
  return check;
}

platform::Template realityCheckTemplate(const Assets& assets) {
  return {std::string(rc::kDialog), [&assets](platform::SceneObject& root) {
            // Upright the board grows taller and its two controls stack, each a thumb's size.
            const Dialog dialog = addDialog(root, assets, kDialogCanvasOrder, nameOf(names::parentPath(rc::kPlayed)),
                                            {450, 250}, {470, 450}, {450, 420});
            platform::SceneObject& board = dialog.board;
            dialog.upright.place(addTitle(board, {0, 92}, {420, 36}, "YOUR SESSION|SUA SESSÃO|TU SESIÓN", 26).object(),
                                 {0, 170});
            dialogRow(board, rc::kPlayed, 40, "Time played|Tempo de jogo|Tiempo de juego", dialog.upright, 110);
            dialogRow(board, rc::kNet, 0, "Net result (credits)|Resultado (créditos)|Resultado (créditos)",
                      dialog.upright, 60);
            for (auto [path, x, uprightY, caption] :
                 {std::tuple{rc::kKeepPlaying, -105.0f, -35.0f, "Keep playing|Continuar jogando|Seguir jugando"},
                  std::tuple{rc::kStop, 105.0f, -125.0f, "Stop|Parar|Parar"}}) {
              platform::Button& button = addPlateButton(board, assets.sprites, nameOf(path), {x, -75}, caption);
              button.object().size = {190, 44};
              button.object().find(names::kCaption)->size = {176, 32};
              dialog.upright.place(button.object(), {0, uprightY}, 1.35f);
            }
          }};
}

}  // namespace layout
