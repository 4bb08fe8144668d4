// The JackpotBonus screen: the jackpot's banner and medal over the reels; the prize
// counts down while the machine's own credit label, left in sight, counts up.

#include "bonus/jackpot_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template jackpotAwardTemplate(const Assets& assets) {
  return platform::Template{"JackpotBonus", [&assets](platform::SceneObject& root) {
                              auto& fit = addAwardScreen(root, assets, "JackpotBackground", "JackpotAward");
                              auto& script = root.add<bonus::JackpotScript>();
                              addBonusPlates(fit, assets,
                                             {.title = "JACKPOT!",
                                              .titleAt = {120, 130},
                                              .prizeAt = {120, 20},
                                              .prizeCaption = "JACKPOT",
                                              .ownCredit = false},
                                             script);
                            }};
}

}  // namespace layout
