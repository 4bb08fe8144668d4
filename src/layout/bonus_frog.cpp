// The Bonus2 screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template frogBonusTemplate(const Assets& assets) { return placeholderBonusTemplate("Bonus2", assets); }

}  // namespace layout
