#pragma once
// The scene `slot` opens until the game's own screens are in: a label, a picture
// and a button that changes the label. The window test drives it.

#include "platform/runtime.h"
#include "platform/vec2.h"

namespace slot_app {

inline constexpr const char* kTestSceneName = "WindowCheck";
// Canvas pixels of the work area: origin at the centre, y up.
inline constexpr platform::Vec2 kTestButtonCentre{170, -40};
inline constexpr platform::Vec2 kTestButtonSize{240, 80};
inline constexpr const char* kTestLabelBefore = "Press the button";

void registerTestScene(platform::Runtime& runtime);

}  // namespace slot_app
