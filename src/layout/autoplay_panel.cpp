// Autoplay's control, count and notice on the machine screen, and its panel.

#include "layout/autoplay_panel.h"

#include <string>

#include "layout/dialog.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "machine/autoplay.h"
#include "machine/autoplay_panel.h"
#include "names/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"
#include "shell/translate.h"

namespace layout {
namespace {

namespace gp = names::gameplay;
namespace ap = names::autoplay;

constexpr int kPanelCanvasOrder = 20;  // over the machine and its banner strip
constexpr platform::Color kNoticeStrip{0.05f, 0.08f, 0.12f, 0.85f};

// The object at `path` below the machine's fitted group `fit`.
platform::SceneObject& inFit(platform::SceneObject& fit, std::string_view path) {
  // Drops the group's own path and the slash after it, leaving a path relative to fit. The prefix
  // is removed by length and not compared, so a path that does not begin with kFit would be cut in
  // the wrong place. The object must already exist, since the result of find is dereferenced.
  return *fit.find(path.substr(gp::kFit.size() + 1));
}

// Upright, the controls a thumb's size: 36 units tall at 2.25 window pixels each is not enough.
constexpr float kUprightControlScale = 1.6f;

// One choice: its name on the left, a control on the right that steps through the values;
// upright the name above the control, from `uprightY` down.
platform::Label& choiceRow(const Dialog& dialog, const art::SpriteCatalogue& sprites, std::string_view path, float y,
                           float uprightY, std::string title, machine::AutoplayPanel& panel,
                           void (machine::AutoplayPanel::*step)()) {
  platform::SceneObject& board = dialog.board;
  const std::string name(names::leaf(path));
  // The caption takes the control's name plus "Title", which keeps the two apart among the board's
  // children.
  auto& caption = addTranslatedLabel(board, name + "Title", {-112, y}, {236, 30}, std::move(title), 18);
  caption.color = kCaptionColor;
  dialog.upright.place(caption.object(), {0, uprightY}, 1, {420, 30});
  platform::Button& control = addPlateButton(board, sprites, name, {128, y}, "");
  control.object().size = {200, 36};
  // For the row at 272 the control sits at 220. Its 36 units grow to 57.6, so it reaches from
  // about 191 to 249, below its own caption and above the next one at 158.
  dialog.upright.place(control.object(), {0, uprightY - 52}, kUprightControlScale);
  // The step is a member function pointer copied into the handler, while the panel is held by
  // reference and has to live as long as the button.
  control.addClickHandler([&panel, step] { (panel.*step)(); });
  // The plate was made with an empty caption. That label is returned so that the panel can show
  // the current value on it.
  platform::Label& value = *control.object().find(names::kCaption)->get<platform::Label>();
  // Widened along with the plate, 5 units short of it on either side.
  value.object().size = {190, 30};
  value.fontSize = 20;
  return value;
}

platform::Template panelTemplate(const Assets& assets) {
  return {
      std::string(ap::kPanel), [&assets](platform::SceneObject& root) {
        const art::SpriteCatalogue& sprites = assets.sprites;
        // The dialog is named after the parent part of the spins control's path, so the controls
        // added to its board match the paths in names.
        const Dialog dialog =
            addDialog(root, assets, kPanelCanvasOrder, std::string(names::leaf(names::parentPath(ap::kSpins))),
                      {500, 350}, {520, 450}, {460, 760});
        platform::SceneObject& board = dialog.board;
        // Added before the rows because each row's handler binds to it.
        auto& panel = root.add<machine::AutoplayPanel>();
        dialog.upright.place(
            addTitle(board, {0, 140}, {460, 40}, "AUTOPLAY|JOGO AUTOMÁTICO|JUEGO AUTOMÁTICO", 28).object(), {0, 330});
        // Rows are 44 units apart in landscape and 114 upright, where each needs space for a
        // caption and a control. A new row has to follow both spacings.
        panel.SpinsValue = choiceRow(dialog, sprites, ap::kSpins, 88, 272, "SPINS|GIROS|GIROS", panel,
                                     &machine::AutoplayPanel::OnSpinsClick);
        // choiceRow returns only the value label, so the button is looked up again by its name.
        panel.SpinsButton = board.find(names::leaf(ap::kSpins))->get<platform::Button>();
        panel.LossValue = choiceRow(dialog, sprites, ap::kLossLimit, 44, 158,
                                    "STOP ON A LOSS OVER|PARAR COM PERDA ACIMA DE|PARAR CON PÉRDIDA MAYOR QUE", panel,
                                    &machine::AutoplayPanel::OnLossClick);
        panel.WinValue =
            choiceRow(dialog, sprites, ap::kWinLimit, 0, 44, "STOP ON A WIN OF|PARAR COM PRÊMIO DE|PARAR CON PREMIO DE",
                      panel, &machine::AutoplayPanel::OnWinClick);
        panel.FeatureValue = choiceRow(dialog, sprites, ap::kFeatureStop, -44, -70,
                                       "STOP ON BONUS OR JACKPOT|PARAR EM BÔNUS OU JACKPOT|PARAR EN BONO O JACKPOT",
                                       panel, &machine::AutoplayPanel::OnFeatureClick);
        auto& hint = addLabel(board, std::string(names::leaf(ap::kHint)), {0, -84}, {470, 24}, "", 15);
        hint.color = kCaptionColor;
        // Upright the box narrows from 470 to 430 units but grows from 24 to 44 high, enough for a
        // second line at size 15.
        dialog.upright.place(hint.object(), {0, -172}, 1, {430, 44});
        panel.Hint = hint;
        platform::Button& start = addPlateButton(board, sprites, std::string(names::leaf(ap::kStart)), {-90, -130}, "");
        start.object().size = {160, 38};
        // Start and close are stacked here instead of side by side. They are 72 units apart and
        // 60.8 high after scaling, which leaves a gap of about 11.
        dialog.upright.place(start.object(), {0, -236}, kUprightControlScale);
        // The panel keeps this caption because its wording is not fixed here, unlike the close
        // button's, which is set once below.
        panel.StartCaption = start.object().find(names::kCaption)->get<platform::Label>();
        panel.StartCaption->object().size = {150, 30};
        start.addClickHandler([&panel] { panel.OnStartClick(); });
        platform::Button& close = addPlateButton(board, sprites, std::string(names::leaf(ap::kClose)), {90, -130}, "");
        close.object().size = {160, 38};
        dialog.upright.place(close.object(), {0, -308}, kUprightControlScale);
        auto& closeFace = *close.object().find(names::kCaption)->get<platform::Label>();
        closeFace.text = "CLOSE|FECHAR|CERRAR";
        closeFace.object().size = {150, 30};
        closeFace.object().add<shell::Translate>();
        close.addClickHandler([&panel] { panel.OnCloseClick(); });
        panel.CloseButton = close;
      }};
}

}  // namespace

// Call this after the machine screen has built its bet group, back, max bet and spin controls:
// each is looked up under fit and used without a null check.
void addAutoplay(platform::SceneObject& fit, machine::Autoplay& autoplay, const Assets& assets) {
  auto& controls = inFit(fit, gp::kBetObjects);
  // Right of the win plate, under the spin control, clear of the spin's focus ring.
  constexpr float kAt = 492 - 400, kRow = 225 - 432;
  // The position works out at (92, -207). The subtractions turn a point measured from the top left
  // of the 800 by 450 area into one measured from its centre, with y upwards.
  auto& button = addButton(controls, std::string(names::leaf(gp::kAutoplay)), assets.sprites.sprite("AutoplayButton"),
                           {kAt, kRow});
  button.object().scale = {0.75f, 0.75f};
  button.addClickHandler([&autoplay] { autoplay.OnAutoplayClick(); });
  autoplay.AutoplayButton = button;
  autoplay.BackButton = inFit(fit, gp::kBack).get<platform::Button>();
  autoplay.heldControls.emplace_back(inFit(fit, gp::kMaxBet).get<platform::Button>());

  // The label is a child of the spin control at its centre, so the count moves and scales with it.
  // The blank face assigned next is the background meant for it.
  autoplay.Count =
      outlined(addLabel(inFit(fit, gp::kSpin), std::string(names::leaf(gp::kAutoplayCount)), {0, 0}, {110, 44}, "", 34),
               kGoldText, 3);
  autoplay.countFace = assets.sprites.sprite("SpinButtonBlank");

  // At the foot of the reels, over the frame's lower edge.
  auto& strip = fit.createChild(std::string(names::leaf(names::parentPath(gp::kAutoplayNotice))));
  // The same conversion puts the strip at y -113.
  strip.position = {0, 225 - 338};
  strip.size = {360, 22};
  strip.add<platform::Image>().color = kNoticeStrip;
  // The strip lies over the machine, so presses must pass through it to whatever is underneath.
  strip.get<platform::Image>()->blocksPresses = false;
  auto& notice = addLabel(strip, std::string(names::leaf(gp::kAutoplayNotice)), {0, 0}, {350, 20}, "", 15);
  notice.color = kCaptionColor;
  notice.object().add<shell::Translate>();
  autoplay.Notice = notice;
  autoplay.NoticePlate = strip;
  // Only the recipe is stored: panelTemplate returns a name and a builder, and creates no objects
  // itself.
  autoplay.panel = panelTemplate(assets);
}

}  // namespace layout
