// The Bonus6 screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template diceBonusTemplate(const Assets& assets) { return placeholderBonusTemplate("Bonus6", assets); }

}  // namespace layout
