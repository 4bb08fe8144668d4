// The screen tour's stages of the sun and frog bonus screens: each round at its start, in
// the middle and over, at every shape.

#include <fmt/format.h>

#include <string>

#include "machine/manager.h"
#include "names/names.h"
#include "screen_tour.h"

namespace slot_app {
namespace {

constexpr int kSeedsToTry = 40;

// A fresh game on the machine screen whose next spin enters `state`, spun from the spin
// control; its round's screen once the presentation has brought it up, or null.
platform::SceneObject* openRound(Tour& tour, std::uint64_t seed, engine::SlotState state) {
  game::HeadlessGameOptions options;
  options.seed = seed;
  game::HeadlessGame& game = tour.restart(options);
  game.runtime().loadScreen(names::kGameplay);
  if (!game.runUntilScreen(names::kGameplay)) return nullptr;
  auto* manager = game.runtime().findComponent<machine::Manager>(names::kManager);
  if (!manager) return nullptr;
  game.slot().setDebugState(state, false);
  if (!game.backend().press(names::gameplay::kSpin)) return nullptr;
  if (!game.backend().runUntil([manager] { return static_cast<bool>(manager->currentBonus); }, 10)) return nullptr;
  game.backend().advance(0.6);
  return manager->currentBonus.get();
}

bool pressIn(Tour& tour, const platform::SceneObject& screen, const std::string& path) {
  return tour.game().backend().press(screen.name() + "/" + path);
}

// Suns in a scattered order, as a player picks them.
std::string sunPath(int pick) { return fmt::format("{}/{}/{}", names::kFit, names::pick::kSuns, pick * 5 % 12 + 1); }
std::string frogPath(int n) { return fmt::format("{}/{}/{}", names::kFit, names::pick::kFrogs, n); }

// The next launch over a game that ended in the middle of the sun round: the main menu's
// Play leads into the round, with the suns found before shown open.
void resumedSunTour(Tour& tour, std::uint64_t seed, const platform::MemorySettingsStore& saved) {
  game::HeadlessGameOptions options;
  options.seed = seed + 1;
  options.savedGame = saved;
  game::HeadlessGame& game = tour.restart(options);
  if (!game.backend().press(fmt::format("{}/{}/{}", names::kCanvas, names::kFit, names::kPlayButton))) return;
  if (!game.runUntilScreen(names::kGameplay)) return;
  auto* manager = game.runtime().findComponent<machine::Manager>(names::kManager);
  if (!manager || !game.backend().runUntil([manager] { return static_cast<bool>(manager->currentBonus); }, 5)) return;
  game.backend().advance(0.6);
  tour.shoot("Bonus1-resumed");
}

// The sun round on a seed whose first four suns are good, so the middle shows a few open.
void sunTour(Tour& tour) {
  constexpr int kGoodBeforeMiddle = 4;
  for (std::uint64_t seed = 1; seed <= kSeedsToTry; ++seed) {
    platform::SceneObject* screen = openRound(tour, seed, engine::SlotState::BONUS1);
    if (!screen) continue;
    tour.shoot("Bonus1-start");
    engine::Slot& slot = tour.game().slot();
    int pick = 1;
    while (pick <= kGoodBeforeMiddle && slot.getState() == engine::SlotState::BONUS1)
      pressIn(tour, *screen, sunPath(pick++));
    if (slot.getState() != engine::SlotState::BONUS1) continue;
    tour.game().backend().advance(0.6);
    tour.shoot("Bonus1-middle");
    const platform::MemorySettingsStore savedInTheMiddle = tour.game().backend().settings();
    while (pick <= 12 && slot.getState() == engine::SlotState::BONUS1) pressIn(tour, *screen, sunPath(pick++));
    tour.game().backend().advance(0.6);
    tour.shoot("Bonus1-over");
    resumedSunTour(tour, seed, savedInTheMiddle);
    return;
  }
}

// The frog round on a seed whose first pick opens the second stage, so both stages show.
void frogTour(Tour& tour) {
  for (std::uint64_t seed = 1; seed <= kSeedsToTry; ++seed) {
    platform::SceneObject* screen = openRound(tour, seed, engine::SlotState::BONUS2);
    if (!screen) continue;
    tour.shoot("Bonus2-start");
    pressIn(tour, *screen, frogPath(3));
    if (tour.game().slot().getState() != engine::SlotState::BONUS3) continue;
    tour.game().backend().advance(2.1);
    tour.shoot("Bonus2-reveal");
    tour.game().backend().advance(2.0);
    tour.shoot("Bonus2-second-stage");
    pressIn(tour, *screen, frogPath(2));
    tour.game().backend().advance(2.1);
    tour.shoot("Bonus2-over");
    return;
  }
}

}  // namespace

void pickBonusTour(Tour& tour) {
  sunTour(tour);
  frogTour(tour);
}

}  // namespace slot_app
