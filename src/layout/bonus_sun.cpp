// The Bonus1 screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template sunBonusTemplate(const Assets& assets) { return placeholderBonusTemplate("Bonus1", assets); }

}  // namespace layout
