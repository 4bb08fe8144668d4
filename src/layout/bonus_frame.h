#pragma once
// What the sun and frog screens' templates share: a canvas over the machine screen, the
// background filling the window, and a group arranged in it (landscape or upright) with the
// title, the prize and credit plates and the cue that the round is over.

#include <string>
#include <string_view>

#include "layout/assets.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "shell/portrait_layout.h"

namespace layout {

// Above the machine screen's canvas, so the overlay covers it and takes its presses.
inline constexpr int kBonusCanvasOrder = 10;
// The upright area's top edge, where the title sits.
inline constexpr float kPortraitTitleY = 350;

struct BonusFrame {
  platform::Image& background;     // the full window, outside the fitted group
  platform::SceneObject& fit;      // laid out on the 800 x 450 work area, or on 450 x 800 upright
  shell::PortraitLayout& upright;  // the pieces' upright places
  platform::Label& prizeCaption;
  platform::Label& prize;
  platform::Label& credit;
  platform::SceneObject& hint;     // shown while the round runs
  platform::SceneObject& overCue;  // hidden until the round is over, in the hint's place
};

BonusFrame addBonusFrame(platform::SceneObject& root, const Assets& assets, std::string_view background,
                         std::string title, std::string hint);

// Hands the frame's labels and cues to the screen's component.
template <class Script>
void bindFrame(Script& script, const BonusFrame& frame) {
  script.BonusText = frame.prize;
  script.PrizeText = frame.prizeCaption;
  script.CreditPlate = frame.credit;
  script.Hint = frame.hint;
  script.OverCue = frame.overCue;
}

}  // namespace layout
