// The senaBonus screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template senaAwardTemplate(const Assets& assets) { return placeholderBonusTemplate("senaBonus", assets); }

}  // namespace layout
