/*
 * Builds the part of a bonus screen that several games have in common and returns references to
 * the pieces a template goes on to fill or bind. The background hangs from the root, outside the
 * fitted group, while the plates and labels hang from the group; each of those gets its landscape
 * place when it is made and its upright one through the portrait layout. The hint and the closing
 * cue share one spot, so the cue starts hidden. A template calls addBonusFrame first, then passes
 * the result to its script with bindFrame.
 */
#include "layout/bonus_frame.h"

#include "bonus/prize_sum.h"

#include "layout/kit.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"

namespace layout {
namespace {

// A slow pulse, so the cue catches the eye without a word of explanation.
void pulse(platform::SceneObject& object) {
  auto& animator = object.add<platform::Animator>();
  // The last key equals the first, so the loop restarts without a jump: full size at 0, 8% larger
  // at 0.6 s, full size again at 1.2 s.
  animator.addState({"Pulse",
                     1.2f,
                     true,
                     {platform::AnimationTrack::scale("", {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {1, 1}}})}});
}

}  // namespace

BonusFrame addBonusFrame(platform::SceneObject& root, const Assets& assets, std::string_view background,
                         std::string title, std::string hint) {
  root.add<platform::Canvas>().order = kBonusCanvasOrder;
  // The backgrounds are 1000 wide and the canvas always 450 high, so at natural size one
  // covers every window from portrait to 21:9, hiding the machine screen underneath.
  auto& back = addImage(root, "Background", assets.sprites.sprite(background), {0, 0});

  auto& fit = root.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>();
  auto& upright = fit.add<shell::PortraitLayout>();

  auto& titlePlate = addImage(fit, "TitlePlate", assets.sprites.sprite("BonusTitlePlate"), {0, 188});
  outlined(addTranslatedLabel(titlePlate.object(), "Title", {0, 2}, {280, 44}, std::move(title), 32), platform::kWhite,
           3);
  upright.place(titlePlate.object(), {0, kPortraitTitleY});

  auto& caption = outlined(
      addTranslatedLabel(fit, "PrizeText", {0, -122}, {240, 26}, "BONUS PRIZE|PRÊMIO DO BÔNUS|PREMIO DEL BONO", 22),
      platform::kWhite, 2.5f);
  upright.place(caption.object(), {0, -235});
  auto& prizePlate = addImage(fit, "PrizePlate", assets.sprites.sprite("BonusPrizePlate"), {0, -158});
  auto& prize = outlined(addLabel(prizePlate.object(), "BonusText", {0, 0}, {210, 44}, "0", 38), kGoldText, 3);
  upright.place(prizePlate.object(), {0, -272});

  // How the prize is made, over its caption; its Translate knows the player's language.
  auto& sum = outlined(addTranslatedLabel(fit, "PrizeSum", {0, -99}, {440, 22}, "", 17), platform::kWhite, 2);
  upright.place(sum.object(), {0, -205});
  auto& explains = root.add<bonus::PrizeSum>();
  explains.Sum = sum;

  auto& creditPlate = addImage(fit, "CreditPlate", assets.sprites.sprite("CreditPlate"), {310, -200});
  auto& credit = outlined(addLabel(creditPlate.object(), "Credit", {15, 0}, {100, 28}, "", 22), platform::kWhite, 2);
  upright.place(creditPlate.object(), {0, -376});

  auto& hintLabel =
      outlined(addTranslatedLabel(fit, "Hint", {0, -206}, {420, 34}, std::move(hint), 26), platform::kWhite, 3);
  upright.place(hintLabel.object(), {0, -326});

  auto& cue = outlined(addTranslatedLabel(fit, "OverCue", {0, -206}, {420, 34},
                                          "PRESS TO CONTINUE|TOQUE PARA CONTINUAR|PULSA PARA CONTINUAR", 28),
                       kGoldText, 3);
  pulse(cue.object());
  cue.object().hide();
  upright.place(cue.object(), {0, -326});
  explains.OverCue = cue.object();

  // Filled in by position, so the order must match the struct: the three labels share one type, as
  // do the group, the hint and the cue, and a swap would still compile.
  return {back, fit, upright, caption, prize, credit, hintLabel.object(), cue.object()};
}

}  // namespace layout
