// The screen tour's stages of the bonus and award screens.

#include "screen_tour.h"

namespace slot_app {

void bonusTour(Tour& /*tour*/) {}

}  // namespace slot_app
