// The screen tour's stages of the sun and frog bonus screens: each round at its start, in
// the middle and over, at every shape.

#include <string>

#include "bonus/bonus1_script.h"
#include "layout/bonus_templates.h"
#include "layout/names.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "screen_tour.h"

namespace slot_app {
namespace {

constexpr int kSeedsToTry = 40;

// The machine screen's bridge; a bare one of our own while the machine screen has none.
machine::Manager& bridge(Tour& tour) {
  layout::HeadlessGame& game = tour.game();
  game.runtime().loadScreen(layout::names::kGameplay);
  game.runUntilScreen(layout::names::kGameplay);
  if (auto* manager = game.runtime().findComponent<machine::Manager>(machine::kManagerObject)) return *manager;
  game.controller()->HideBanner();  // as the machine screen does
  auto& object = game.runtime().createObject(std::string(machine::kManagerObject));
  auto& manager = object.add<machine::Manager>();
  object.add<machine::gManager>();
  manager.Bonus1 = layout::sunBonusTemplate(tour.assets());
  manager.Bonus2 = layout::frogBonusTemplate(tour.assets());
  game.backend().step();
  return manager;
}

// A fresh game whose next spin enters `state`, with the round's screen over the machine
// screen as a spin would bring it up. Null when the spin was refused.
platform::SceneObject* openRound(Tour& tour, std::uint64_t seed, engine::SlotState state) {
  layout::HeadlessGameOptions options;
  options.seed = seed;
  layout::HeadlessGame& game = tour.restart(options);
  machine::Manager& manager = bridge(tour);
  game.slot().setDebugState(state, false);
  if (manager.onClickButton() != 0) return nullptr;
  if (manager.gm) manager.gm->awardingBonus = true;
  if (manager.BetObjects) manager.BetObjects->hide();
  const platform::Template& from = state == engine::SlotState::BONUS1 ? manager.Bonus1 : manager.Bonus2;
  platform::SceneObject& screen = game.runtime().instantiate(from, {0, 0});
  manager.currentBonus = screen;
  game.backend().advance(0.6);
  return &screen;
}

bool pressIn(Tour& tour, const platform::SceneObject& screen, const std::string& path) {
  return tour.game().backend().press(screen.name() + "/" + path);
}

// Suns in a scattered order, as a player picks them.
std::string sunPath(int pick) { return "Fit/Suns/" + std::to_string(pick * 5 % 12 + 1); }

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
    while (pick <= 12 && slot.getState() == engine::SlotState::BONUS1) pressIn(tour, *screen, sunPath(pick++));
    tour.game().backend().advance(0.6);
    tour.shoot("Bonus1-over");
    return;
  }
}

// The frog round on a seed whose first pick opens the second stage, so both stages show.
void frogTour(Tour& tour) {
  for (std::uint64_t seed = 1; seed <= kSeedsToTry; ++seed) {
    platform::SceneObject* screen = openRound(tour, seed, engine::SlotState::BONUS2);
    if (!screen) continue;
    tour.shoot("Bonus2-start");
    pressIn(tour, *screen, "Fit/Panel/3");
    if (tour.game().slot().getState() != engine::SlotState::BONUS3) continue;
    tour.game().backend().advance(2.1);
    tour.shoot("Bonus2-reveal");
    tour.game().backend().advance(2.0);
    tour.shoot("Bonus2-second-stage");
    pressIn(tour, *screen, "Fit/Panel/2");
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
