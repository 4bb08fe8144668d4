// The screen tour's stages of autoplay: its panel over the machine, the machine in the
// middle of a run with the spins left on the spin control, and the notice of a run's end;
// and the dialog that a spin the credit cannot pay opens.

#include "machine/autoplay.h"
#include "machine/g_manager.h"
#include "names/names.h"
#include "screen_tour.h"

namespace slot_app {

void autoplayTour(Tour& tour) {
  namespace gp = names::gameplay;
  game::HeadlessGame& game = tour.restart();
  game.runtime().loadScreen(names::kGameplay);
  game.runUntilScreen(names::kGameplay);
  game.backend().advance(0.5);
  if (!game.backend().press(gp::kAutoplay)) return;
  game.backend().advance(0.3);
  tour.shoot("Autoplay-panel");

  // Start, and the confirming press.
  game.backend().press(names::autoplay::kStart);
  game.backend().press(names::autoplay::kStart);
  auto* autoplay = game.runtime().findComponent<machine::Autoplay>(names::kManager);
  if (!autoplay || !autoplay->running()) return;
  // Part way into the run's third spin, the reels turning.
  game.backend().runUntil([&] { return !autoplay->running() || autoplay->rules()->remaining() <= 8; }, 30);
  game.backend().advance(0.3);
  tour.shoot("Gameplay-autoplay");

  game.backend().press(gp::kSpin);
  game.backend().runUntil([&] { return !autoplay->running(); }, 30);
  game.backend().advance(0.3);
  tour.shoot("Gameplay-autoplay-stopped");

  // At the largest stake with a credit below it.
  game.backend().runUntil(
      [&] { return game.runtime().findComponent<machine::gManager>(names::kManager)->fastForward == 0; }, 30);
  game.backend().advance(5);
  game.backend().press(gp::kMaxBet);
  game.slot().debugCredit(160);
  game.runtime().findComponent<machine::gManager>(names::kManager)->UpdateTexts();
  game.backend().press(gp::kSpin);
  game.backend().advance(0.3);
  tour.shoot("LowCredit");
}

}  // namespace slot_app
