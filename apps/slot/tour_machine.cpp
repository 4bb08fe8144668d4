// The screen tour's stages of the machine screen: at rest, reels running, a win with
// its lines and flashing cells, the count-up, the line control and the cat lamps.

#include <fmt/format.h>

#include <functional>

#include "engine/bonus_autoplay.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "screen_tour.h"

namespace slot_app {
namespace {

namespace gp = names::gameplay;

machine::gManager* controller(game::HeadlessGame& game) {
  return game.runtime().findComponent<machine::gManager>(names::kManager);
}

void enterMachine(game::HeadlessGame& game) {
  game.runtime().loadScreen(names::kGameplay);
  game.runUntilScreen(names::kGameplay);
  game.backend().advance(0.5);
}

// The bonus rounds have stages of their own: one that comes up here is played out and handed back.
bool presentationOver(game::HeadlessGame& game) {
  for (int wait = 0; wait < 120; ++wait) {
    // The interstitial after the 31st presentation would take the next presses.
    if (game.runtime().ads().overlayShowing()) game.runtime().ads().closeOverlay();
    if (controller(game)->fastForward == 0) return true;
    auto* manager = game.runtime().findComponent<machine::Manager>(names::kManager);
    if (manager->currentBonus && controller(game)->awardingBonus) {
      engine::playOutBonus(game.slot());
      manager->EndBonus();
    }
    game.backend().advance(0.5);
  }
  return false;
}

// Spins (the seed makes it the same run every time) until a spin's result is `wanted`;
// stops once the reels have stopped on that spin. False if none came.
bool spinUntil(game::HeadlessGame& game, const std::function<bool(const engine::Slot&)>& wanted) {
  for (int spin = 0; spin < 200; ++spin) {
    if (!game.backend().press(gp::kSpin)) return false;
    if (wanted(game.slot())) return true;
    if (!presentationOver(game)) return false;
  }
  return false;
}

// Each banner part way through its show, raised for a win of that many stakes.
void bannerStages(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  auto* show = game.runtime().findComponent<machine::WinShow>(names::kManager);
  if (!show) return;
  const std::uint64_t stake = machine::totalStake(game.slot());
  for (const auto& [stage, stakes] :
       {std::pair{"Gameplay-bigwin", 7}, {"Gameplay-hugewin", 30}, {"Gameplay-megawin", 80}}) {
    show->CountUpEnded(game.slot(), stakes * stake);
    game.backend().advance(1.2);
    tour.shoot(stage);
    if (machine::WinBanner* banner = show->shownBanner()) banner->End();
    game.backend().step();
  }
}

void lineStages(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  for (const std::uint32_t lines : {1u, 13u, 25u}) {
    do {
      game.backend().press(gp::kLineButton);
    } while (game.slot().getLines() != lines);
    game.backend().step();
    tour.shoot(fmt::format("Gameplay-lines-{}", lines));
  }
}

}  // namespace

void machineTour(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  tour.shoot("Gameplay-idle");

  game.backend().press(gp::kSpin);
  game.backend().advance(0.5);
  tour.shoot("Gameplay-spinning");
  presentationOver(game);

  // A line win at the top bet, so its count-up is long enough to catch half way.
  game.backend().press(gp::kMaxBet);
  const bool won = spinUntil(game, [](const engine::Slot& slot) {
    return slot.getState() == engine::SlotState::BET && slot.getLinePrizeMask() != 0 && slot.getSlotPrize() >= 500;
  });
  if (won) {
    game.backend().runUntil([&] { return controller(game)->playFlash; }, 5);
    game.backend().advance(0.3);
    tour.shoot("Gameplay-win");
    const std::int32_t paid = controller(game)->paidAmount;
    game.backend().runUntil(
        [&] {
          const std::string& text = controller(game)->paidText->text;
          return !text.empty() && std::stoll(text) * 2 >= paid;
        },
        10);
    tour.shoot("Gameplay-countup");
  }
  presentationOver(game);

  lineStages(tour);
  bannerStages(tour);
  autoplayTour(tour);

  game::HeadlessGameOptions badLuck;
  badLuck.config.useBadLuck = true;
  game::HeadlessGame& unlucky = tour.restart(badLuck);
  enterMachine(unlucky);
  if (spinUntil(unlucky, [](const engine::Slot& slot) { return slot.getBadLuckCount() >= 4; })) {
    presentationOver(unlucky);
    tour.shoot("Gameplay-badluck");
  }
}

}  // namespace slot_app
