// The spin history's stages: a line win, a bonus round with its picks and a jackpot,
// each its own page.

#include <fmt/format.h>

#include "engine/bonus_autoplay.h"
#include "names/names.h"
#include "screen_tour.h"
#include "shell/history_screen.h"

namespace slot_app {
namespace {

// Spins until `wanted` holds for the spin just played, playing out any round it enters;
// the spin's number, 0 if none came.
template <typename Wanted>
std::int64_t spinUntil(engine::Slot& slot, Wanted wanted) {
  for (int spin = 0; spin < 500; ++spin) {
    if (slot.play() != 0) return 0;
    const bool found = wanted(slot);
    const std::int64_t number = slot.spinNumber();
    engine::playOutBonus(slot);
    if (found) return number;
  }
  return 0;
}

}  // namespace

void historyTour(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  engine::Slot& slot = game.slot();
  const std::int64_t line = spinUntil(slot, [](const engine::Slot& s) {
    return s.getSlotPrize() >= 20 && s.getState() == engine::SlotState::BET && s.getPayJackpot() == 0;
  });
  slot.setDebugState(engine::SlotState::BONUS1, false);
  const std::int64_t bonus =
      spinUntil(slot, [](const engine::Slot& s) { return s.getState() == engine::SlotState::BONUS1; });
  slot.betUp();
  const std::int64_t jackpot = spinUntil(slot, [](engine::Slot& s) {
    s.setDebugState(engine::SlotState::BET, true);
    return s.getJackpotWon() > 0;
  });
  game.runtime().loadScreen(names::kHistory);
  game.runUntilScreen(names::kHistory);
  auto* screen = game.runtime().findComponent<shell::HistoryScreen>(fmt::format("{}/{}", names::kCanvas, names::kFit));
  const std::int64_t newest = slot.spinNumber();
  for (const auto& [stage, number] :
       {std::pair{"History-line", line}, std::pair{"History-bonus", bonus}, std::pair{"History-jackpot", jackpot}}) {
    if (!screen || number == 0) continue;
    screen->ShowPage(static_cast<std::size_t>(newest - number));
    game.backend().step();
    tour.shoot(stage);
  }
}

}  // namespace slot_app
