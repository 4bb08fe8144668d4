// The screen tour's stages of the session: the plate after a few spins, and the reality
// check after an hour of play.

#include <chrono>

#include "machine/g_manager.h"
#include "machine/reality_check.h"
#include "names/names.h"
#include "screen_tour.h"

namespace slot_app {
namespace {

namespace gp = names::gameplay;
using std::chrono::minutes;

// One spin presented to its end, with `away` of the wall clock before it; false if it never ended.
bool playSpin(game::HeadlessGame& game, minutes away) {
  game.backend().wallClock().advance(away);
  if (!game.backend().press(gp::kSpin)) return false;
  auto* machine = game.runtime().findComponent<machine::gManager>(names::kManager);
  return game.backend().runUntil(
      [&] {
        if (game.runtime().ads().overlayShowing()) game.runtime().ads().closeOverlay();
        return machine->fastForward == 0 && game.slot().getState() == engine::SlotState::BET;
      },
      30);
}

}  // namespace

void sessionTour(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  game.runtime().loadScreen(names::kGameplay);
  game.runUntilScreen(names::kGameplay);
  for (int spin = 0; spin < 2; ++spin)
    if (!playSpin(game, minutes{5})) return;
  game.backend().advance(1.5);
  tour.shoot("Gameplay-session");

  // An hour of play, a spin every 25 minutes from there; the check comes up at rest.
  for (int spin = 0; spin < 2; ++spin)
    if (!playSpin(game, minutes{25})) return;
  auto* check = game.runtime().findComponent<machine::RealityCheck>(names::kManager);
  game.backend().runUntil([&] { return check && check->dialog(); }, 5);
  game.backend().advance(0.5);
  tour.shoot("RealityCheck");
}

}  // namespace slot_app
