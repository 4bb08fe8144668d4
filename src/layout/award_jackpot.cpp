// The JackpotBonus screen's template: a stand-in until its own screen is built.

#include "layout/bonus_placeholder.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template jackpotAwardTemplate(const Assets& assets) {
  return placeholderBonusTemplate("JackpotBonus", assets);
}

}  // namespace layout
