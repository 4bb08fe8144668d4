#pragma once
// The parts the chance rounds' and the awards' templates share: the screen over the
// machine, its fitted group, the title plate, the prize plate and the credit plate,
// bound to the screen's common fields.

#include <string>

#include "bonus/bonus_screen.h"
#include "layout/assets.h"
#include "platform/scene_object.h"
#include "platform/vec2.h"

namespace layout {

// Canvas order of every bonus and award screen: above the machine screen.
inline constexpr int kBonusCanvasOrder = 10;

// A bonus round's screen: `background` over the whole window height, taking every press
// the round does not use, and the group fitted to the window as the root's first child.
platform::SceneObject& addBonusScreen(platform::SceneObject& root, const Assets& assets, std::string_view background);

struct BonusPlates {
  std::string title;
  platform::Vec2 titleAt{0, 188};
  platform::Vec2 prizeAt{0, -168};
  platform::Vec2 creditAt{300, -200};  // none for the award screens, which count on the machine's
  std::string prizeCaption = "WIN";
  bool ownCredit = true;
};

// The title, the prize plate (BonusText, with PrizeText as its caption) and the credit plate.
void addBonusPlates(platform::SceneObject& fit, const Assets& assets, const BonusPlates& plates,
                    bonus::BonusScreen& screen);

// An award's banner over the machine's reels, leaving its credit plate below in sight.
platform::SceneObject& addAwardScreen(platform::SceneObject& root, const Assets& assets, std::string_view background,
                                      std::string_view medal);

}  // namespace layout
