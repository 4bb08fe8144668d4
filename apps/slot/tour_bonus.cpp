// The screen tour's stages of the sun and frog bonus screens.

#include "screen_tour.h"

namespace slot_app {

void pickBonusTour(Tour& /*tour*/) {}

}  // namespace slot_app
