// The screen tour's stages of the player's view choices: the machine with reduced motion
// (a win, its cells held enlarged; the reels standing as a still blur) and with larger text.

#include "machine/g_manager.h"
#include "names/names.h"
#include "screen_tour.h"
#include "shell/player_choices.h"

namespace slot_app {
namespace {

namespace gp = names::gameplay;

game::HeadlessGame& restartWith(Tour& tour, const shell::Choice& choice) {
  game::HeadlessGameOptions options;
  options.savedGame.emplace();
  options.savedGame->setInt(choice.key, 1);
  game::HeadlessGame& game = tour.restart(options);
  game.runtime().loadScreen(names::kGameplay);
  game.runUntilScreen(names::kGameplay);
  game.backend().advance(0.5);
  return game;
}

}  // namespace

void viewTour(Tour& tour) {
  game::HeadlessGame& still = restartWith(tour, shell::kReducedMotionChoice);
  auto* g = still.runtime().findComponent<machine::gManager>(names::kManager);
  if (!g) return;
  still.backend().press(gp::kMaxBet);
  still.backend().runUntil([&] { return g->fastForward == 0; }, 30);
  still.backend().press(gp::kSpin);
  still.backend().advance(0.3);
  tour.shoot("Gameplay-reduced-motion-spinning");
  // The seed's run: spins on until one wins a line in the machine (no round), then shows it a while on.
  for (int spin = 0; spin < 100; ++spin) {
    const engine::Slot& slot = still.slot();
    if (slot.getLinePrizeMask() != 0 && slot.getState() == engine::SlotState::BET) break;
    still.backend().runUntil([&] { return g->fastForward == 0 || g->awardingBonus; }, 30);
    if (g->fastForward != 0) break;  // a round took over: show what there is
    still.backend().press(gp::kSpin);
  }
  still.backend().runUntil([&] { return g->playFlash; }, 5);
  still.backend().advance(1.5);
  tour.shoot("Gameplay-reduced-motion");

  game::HeadlessGame& large = restartWith(tour, shell::kLargerTextChoice);
  tour.shoot("Gameplay-large-text");
  large.runtime().loadScreen(names::kMainMenu);
  large.runUntilScreen(names::kMainMenu);
  large.backend().advance(0.5);
  tour.shoot("MainMenu-large-text");
  large.runtime().loadScreen(names::kStore);
  large.runUntilScreen(names::kStore);
  large.backend().advance(1.2);
  tour.shoot("Store-large-text");
}

}  // namespace slot_app
