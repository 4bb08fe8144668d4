#pragma once
// Autoplay on the machine screen: its control in the gap right of the win plate, the
// count on the spin control, the one-line notice at the foot of the reels, and the
// panel's template that the control builds.

#include "layout/assets.h"
#include "platform/scene_object.h"

namespace machine {
class Autoplay;
}

namespace layout {

// Made after the console: the control hangs from its BetObjects, the count from its spin control.
void addAutoplay(platform::SceneObject& fit, machine::Autoplay& autoplay, const Assets& assets);

}  // namespace layout
