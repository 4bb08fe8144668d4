#pragma once
// The bonus and award screens' templates, which the machine screen's layout hands
// to its Manager. Each is built in a file of its own.

#include "layout/assets.h"
#include "platform/template.h"

namespace layout {

platform::Template sunBonusTemplate(const Assets& assets);       // Bonus1
platform::Template frogBonusTemplate(const Assets& assets);      // Bonus2, and its follow-on
platform::Template jaguarBonusTemplate(const Assets& assets);    // Bonus4
platform::Template rouletteBonusTemplate(const Assets& assets);  // Bonus5
platform::Template diceBonusTemplate(const Assets& assets);      // Bonus6
platform::Template jackpotAwardTemplate(const Assets& assets);   // JackpotBonus
platform::Template senaAwardTemplate(const Assets& assets);      // senaBonus

}  // namespace layout
