#include "shell/view_choices.h"

namespace shell {

ViewChoices readViewChoices(ChoiceStore& choices) {
  // SDL 2 reports no system wish for reduced motion, so the player's own choice is all there is.
  return {choices.isOn(kReducedMotionChoice), choices.isOn(kLargerTextChoice)};
}

void applyViewChoices(platform::Runtime& runtime, const ViewChoices& view) {
  runtime.setReducedMotion(view.reducedMotion);
  runtime.setTextScale(view.largerText ? kLargerTextScale : 1.0f);
}

}  // namespace shell
