// The Bonus4 screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template jaguarBonusTemplate(const Assets& assets) { return placeholderBonusTemplate("Bonus4", assets); }

}  // namespace layout
