// The senaBonus screen: the full sena card's banner and trophy over the reels; the prize
// counts down while the machine's own credit label, left in sight, counts up.

#include "bonus/sena_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template senaAwardTemplate(const Assets& assets) {
  return platform::Template{"senaBonus", [&assets](platform::SceneObject& root) {
                              auto& fit = addAwardScreen(root, assets, "SenaBackground", "SenaAward");
                              auto& script = root.add<bonus::SenaScript>();
                              addBonusPlates(fit, assets,
                                             {.title = "SENA!",
                                              .titleAt = {120, 130},
                                              .prizeAt = {120, 20},
                                              .prizeCaption = "SENA PRIZE",
                                              .ownCredit = false},
                                             script);
                            }};
}

}  // namespace layout
