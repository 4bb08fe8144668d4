// The Bonus5 screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template rouletteBonusTemplate(const Assets& assets) { return placeholderBonusTemplate("Bonus5", assets); }

}  // namespace layout
