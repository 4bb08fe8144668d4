#pragma once
// What the jackpot and sena awards' templates share: a banner over the machine's reels
// that leaves the machine's credit plate below in sight (the awards count on it), the
// medal, the title and the prize plate.

#include <string>
#include <string_view>

#include "bonus/bonus_screen.h"
#include "layout/assets.h"
#include "platform/scene_object.h"

namespace layout {

// Binds the screen's BonusText and PrizeText; its CreditPlate is the machine's, taken at start.
void addAwardFrame(platform::SceneObject& root, const Assets& assets, std::string_view background,
                   std::string_view medal, std::string title, std::string caption, bonus::BonusScreen& screen);

}  // namespace layout
