// The JackpotBonus screen: the jackpot's banner and medal over the reels; the prize
// counts down while the machine's own credit label, left in sight, counts up.

#include "bonus/jackpot_script.h"
#include "layout/award_frame.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template jackpotAwardTemplate(const Assets& assets) {
  return platform::Template{"JackpotBonus", [&assets](platform::SceneObject& root) {
                              auto& script = root.add<bonus::JackpotScript>();
                              addAwardFrame(root, assets, "JackpotBackground", "JackpotAward", "JACKPOT!", "JACKPOT",
                                            script);
                            }};
}

}  // namespace layout
