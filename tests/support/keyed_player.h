#pragma once
// A player who spins at once whenever the machine is idle and keys through every round,
// closing each advert: the whole game played by seed, the same way every time.

#include <gtest/gtest.h>

#include "game/headless_game.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "names/names.h"

namespace test_support {

// Plays `spins` spins from the main menu on the machine screen of a started game and
// waits out the last presentation, picking in the rounds with `pick`; false (with a test
// failure) when the game got stuck.
inline bool playSpinsByKey(game::HeadlessGame& game, int spins, platform::Key pick = platform::Key::Enter) {
  game.runtime().loadScreen(names::kGameplay);
  if (!game.runUntilScreen(names::kGameplay)) {
    ADD_FAILURE() << "the machine screen never came up";
    return false;
  }
  auto* g = game.runtime().findComponent<machine::gManager>(names::kManager);
  auto* manager = game.runtime().findComponent<machine::Manager>(names::kManager);
  platform::headless::HeadlessBackend& backend = game.backend();
  backend.advance(0.5);
  int pressed = 0;
  int keys = 0;
  constexpr double kGameSeconds = 3600;
  while ((pressed < spins || g->fastForward != machine::gManager::kNotPresenting) &&
         game.runtime().time() < kGameSeconds) {
    if (game.runtime().ads().overlayShowing()) {
      game.runtime().ads().closeOverlay();
    } else if (manager->currentBonus) {
      // Enter picks the focused choice or hands a finished round back; Tab moves on to the next choice.
      backend.pressKey(++keys % 2 == 0 ? platform::Key::Tab : pick);
    } else if (g->fastForward == machine::gManager::kNotPresenting && pressed < spins) {
      const std::uint32_t hands = game.slot().hands;
      if (!backend.press(names::gameplay::kSpin)) {
        ADD_FAILURE() << "no spin control after " << pressed << " spins";
        return false;
      }
      pressed += game.slot().hands != hands;  // a press that only ended a win's banner spins nothing
    }
    backend.advance(0.25);
  }
  EXPECT_LT(game.runtime().time(), kGameSeconds) << "the game got stuck after " << pressed << " spins";
  return game.runtime().time() < kGameSeconds;
}

}  // namespace test_support
