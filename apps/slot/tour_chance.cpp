// The screen tour's stages of the jaguar, roulette and dice bonus screens and the award screens.

#include "screen_tour.h"

namespace slot_app {

void chanceBonusTour(Tour& /*tour*/) {}

}  // namespace slot_app
