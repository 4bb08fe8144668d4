#pragma once
// Reduced motion and larger text: how the player asked to see the game, handed to the
// runtime, which draws every label and runs every animator by them.

#include "platform/runtime.h"
#include "shell/player_choices.h"

namespace shell {

inline constexpr float kLargerTextScale = 1.25f;

struct ViewChoices {
  bool reducedMotion = false;
  bool largerText = false;
};

ViewChoices readViewChoices(ChoiceStore& choices);
// From the next frame on, every screen is drawn and animated by `view`.
void applyViewChoices(platform::Runtime& runtime, const ViewChoices& view);

}  // namespace shell
