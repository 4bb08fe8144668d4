// The senaBonus screen: the full sena card's banner and trophy over the reels; the prize
// counts down while the machine's own credit label, left in sight, counts up.

#include "bonus/sena_script.h"
#include "layout/award_frame.h"
#include "layout/bonus_templates.h"

namespace layout {

platform::Template senaAwardTemplate(const Assets& assets) {
  return platform::Template{"senaBonus", [&assets](platform::SceneObject& root) {
                              auto& script = root.add<bonus::SenaScript>();
                              addAwardFrame(root, assets, "SenaBackground", "SenaAward", "SENA!",
                                            "SENA PRIZE|PRÊMIO DA SENA|PREMIO DE LA SENA", script);
                            }};
}

}  // namespace layout
