// The screen tour's stages of the machine screen: at rest, reels running, a win with
// its lines and flashing cells, the count-up, a reel awaited in its frame, the line control, the speed
// toggle and the cat lamps.

#include <fmt/format.h>

#include <functional>

#include "engine/bonus_autoplay.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "machine/suspense_show.h"
#include "machine/win_lines_show.h"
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

void chooseLines(game::HeadlessGame& game, std::uint32_t lines) {
  do {
    game.backend().press(gp::kLineButton);
  } while (game.slot().getLines() != lines);
  game.backend().step();
}

// Each banner part way through its show, over the spin that won it, on one line at bet 1:
// a seed whose run meets the tier within a few dozen spins.
void bannerStages(Tour& tour) {
  struct Stage {
    const char* name;
    machine::WinTier tier;
    std::uint64_t seed;
  };
  for (const Stage& stage :
       {Stage{"Gameplay-bigwin", machine::WinTier::kBig, 1}, Stage{"Gameplay-hugewin", machine::WinTier::kHuge, 29},
        Stage{"Gameplay-megawin", machine::WinTier::kMega, 3}}) {
    if (!tour.wants(stage.name)) continue;
    game::HeadlessGameOptions seeded;
    seeded.seed = stage.seed;
    game::HeadlessGame& game = tour.restart(seeded);
    enterMachine(game);
    auto* show = game.runtime().findComponent<machine::WinShow>(names::kManager);
    if (!show) return;
    chooseLines(game, 1);
    const bool won = spinUntil(game, [&stage](const engine::Slot& slot) {
      return slot.getState() == engine::SlotState::BET &&
             machine::winTier(slot.getSlotPrize() + slot.getBadLuckPrize(), machine::totalStake(slot)) == stage.tier;
    });
    if (!won || !game.backend().runUntil([&] { return show->shownBanner() != nullptr; }, 30)) continue;
    game.backend().advance(1.2);
    tour.shoot(stage.name);
  }
}

// A reel spinning on in its glowing frame, the ones before it landed.
void anticipationStage(Tour& tour) {
  if (!tour.wants("Gameplay-anticipation")) return;
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  auto* suspense = game.runtime().findComponent<machine::SuspenseShow>(names::kManager);
  if (!suspense) return;
  const auto awaiting = [&] {
    for (const auto& glow : suspense->Glows)
      if (glow && glow->activeSelf()) return true;
    return false;
  };
  for (int spin = 0; spin < 200; ++spin) {
    if (!game.backend().press(gp::kSpin)) return;
    if (game.backend().runUntil([&] { return awaiting() || controller(game)->fastForward == 0; }, 10) && awaiting()) {
      game.backend().advance(0.4);
      tour.shoot("Gameplay-anticipation");
      return;
    }
    if (!presentationOver(game)) return;
  }
}

// A winning line told with its caption, once the spin is paid.
void winLineStage(Tour& tour) {
  if (!tour.wants("Gameplay-winline")) return;
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  auto* lines = game.runtime().findComponent<machine::WinLinesShow>(names::kManager);
  if (!lines) return;
  const bool won = spinUntil(game, [](const engine::Slot& slot) {
    return slot.getState() == engine::SlotState::BET && slot.getLinePrizeMask() != 0;
  });
  if (!won || !game.backend().runUntil([&] { return !lines->caption().empty(); }, 30)) return;
  game.backend().advance(0.3);
  tour.shoot("Gameplay-winline");
}

void lineStages(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  for (const std::uint32_t lines : {1u, 13u, 25u}) {
    chooseLines(game, lines);
    tour.shoot(fmt::format("Gameplay-lines-{}", lines));
  }
}

// The speed toggle pressed on to turbo, and focused as a keyboard player leaves it.
void speedStage(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  enterMachine(game);
  for (int press = 0; press < 2; ++press) game.backend().press(gp::kSpeedToggle);
  if (auto* toggle = game.runtime().findComponent<platform::Button>(gp::kSpeedToggle))
    game.runtime().focus().set(toggle);
  game.backend().step();
  tour.shoot("Gameplay-turbo");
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

  anticipationStage(tour);
  winLineStage(tour);
  lineStages(tour);
  speedStage(tour);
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
