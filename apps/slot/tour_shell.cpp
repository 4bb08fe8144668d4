// The screen tour's stages of the start-up screen and the menus.

#include "layout/names.h"
#include "screen_tour.h"

namespace slot_app {

void shellTour(Tour& tour) {
  layout::HeadlessGame& game = tour.restart();
  tour.shoot("MainMenu-en");
  (void)game;
}

}  // namespace slot_app
