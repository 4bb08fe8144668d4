// The screen tour's stages of the jaguar, roulette and dice bonus screens and the award screens.

#include "bonus/dice_script.h"
#include "bonus/jaguar_script.h"
#include "bonus/roulette_script.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "names/names.h"
#include "screen_tour.h"

namespace slot_app {
namespace {

using engine::SlotState;

machine::Manager* toMachine(game::HeadlessGame& game) {
  game.runtime().loadScreen(names::kGameplay);
  game.runUntilScreen(names::kGameplay);
  game.backend().advance(0.5);
  return game.runtime().findComponent<machine::Manager>(names::kManager);
}

// Presses spin on spins forced into `state` (a jackpot when `jackpot`) until the machine
// opens `screen`; the screen's component, or null when it never came.
template <class Script>
Script* spinUntil(Tour& tour, SlotState state, bool jackpot, std::string_view screen, bool sena = false) {
  game::HeadlessGame& game = tour.game();
  machine::Manager* manager = toMachine(game);
  if (!manager || !manager->gm) return nullptr;
  if (jackpot) game.slot().setBet(2);  // the jackpots pay from a bet of 2 on every line
  // A forced jackpot is often the third level, which has no award screen: it can take a few spins.
  for (int spin = 0; spin < 12; ++spin) {
    game.slot().setDebugState(state, jackpot);
    game.slot().setDebugSena(sena);
    manager->gm->OnBetClick();
    const bool opened =
        game.backend().runUntil([&] { return manager->currentBonus && manager->currentBonus->name() == screen; }, 5);
    if (opened) return manager->currentBonus->template get<Script>();
    // Another round came: played out by presses, the dice's on the dice, until the machine is back.
    for (int press = 0; press < 40 && manager->gm->fastForward != 0; ++press) {
      if (!game.backend().press(names::chance::kDice)) game.backend().pressAt({0, 210});
      game.backend().runUntil([&] { return manager->gm->fastForward == 0; }, 1);
    }
  }
  return nullptr;
}

template <class Script>
bool runUntilOver(game::HeadlessGame& game, Script& script) {
  if (!game.backend().runUntil([&] { return script.gameover; }, 20)) return false;
  game.backend().step();  // the frame after, with the prize's sum written under it
  return true;
}

void jaguar(Tour& tour) {
  tour.restart();
  auto* script = spinUntil<bonus::Bonus4Script>(tour, SlotState::BONUS4, false, "Bonus4");
  if (!script) return;
  tour.game().backend().advance(0.3);
  tour.shoot("Bonus4-start");
  tour.game().backend().advance(2.4);
  tour.shoot("Bonus4-mid");
  if (runUntilOver(tour.game(), *script)) tour.shoot("Bonus4-end");
}

void roulette(Tour& tour) {
  tour.restart();
  auto* script = spinUntil<bonus::Bonus5Script>(tour, SlotState::BONUS5, false, "Bonus5");
  if (!script) return;
  tour.game().backend().advance(0.2);
  tour.shoot("Bonus5-start");
  tour.game().backend().advance(1.0);
  tour.shoot("Bonus5-mid");
  if (runUntilOver(tour.game(), *script)) tour.shoot("Bonus5-end");
}

void dice(Tour& tour) {
  tour.restart();
  auto* script = spinUntil<bonus::Bonus6Script>(tour, SlotState::BONUS6, false, "Bonus6");
  if (!script) return;
  tour.game().backend().advance(0.3);
  tour.shoot("Bonus6-start");
  tour.game().backend().press(names::chance::kDice);
  tour.game().backend().advance(0.5);
  tour.shoot("Bonus6-mid");
  if (runUntilOver(tour.game(), *script)) tour.shoot("Bonus6-end");
}

void awards(Tour& tour) {
  game::HeadlessGameOptions jackpotSeed;
  jackpotSeed.seed = 3;  // its eighth forced jackpot spin wins the first level
  tour.restart(jackpotSeed);
  if (spinUntil<bonus::BonusScreen>(tour, SlotState::BET, true, "JackpotBonus")) {
    tour.game().backend().advance(0.3);
    tour.shoot("JackpotBonus-fanfare");
    tour.game().backend().advance(0.5);
    tour.shoot("JackpotBonus-count");
  }
  game::HeadlessGameOptions withSena;
  withSena.config.useSena = true;
  tour.restart(withSena);
  // Each forced ball covers one more number of the card: the sixth completes it.
  if (spinUntil<bonus::BonusScreen>(tour, SlotState::BET, false, "senaBonus", true)) {
    tour.game().backend().advance(1.0);
    tour.shoot("senaBonus-count");
  }
}

}  // namespace

void chanceBonusTour(Tour& tour) {
  jaguar(tour);
  roulette(tour);
  dice(tour);
  awards(tour);
}

}  // namespace slot_app
