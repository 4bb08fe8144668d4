/*
 * Units and credits are the same number here, one credit to a unit.
 */
#include "bonus/sena_script.h"

namespace bonus {

AwardCount SenaScript::takePrize() {
  AwardCount count;
  count.units = slot().getSenaPrize();
  count.credits = count.units;
  count.creditsPerUnit = 1;
  count.largeStep = 500;
  return count;
}

}  // namespace bonus
