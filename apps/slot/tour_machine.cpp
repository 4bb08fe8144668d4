// The screen tour's stages of the machine screen.

#include "layout/names.h"
#include "screen_tour.h"

namespace slot_app {

void machineTour(Tour& tour) {
  layout::HeadlessGame& game = tour.restart();
  game.runtime().loadScreen(layout::names::kGameplay);
  game.runUntilScreen(layout::names::kGameplay);
  game.backend().advance(0.5);
  tour.shoot("Gameplay-idle");
}

}  // namespace slot_app
