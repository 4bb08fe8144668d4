// The screen tour's stages of the start-up screen, the menus, the settings and the store.

#include <fmt/format.h>

#include "engine/bonus_autoplay.h"
#include "names/names.h"
#include "screen_tour.h"
#include "shell/prize_list_scene.h"

namespace slot_app {
namespace {

// Builds the path that both presses and object lookups take: canvas, fit and control, joined by
// slashes. The prize pages are found through it too.
std::string inFit(std::string_view control) { return fmt::format("{}/{}/{}", names::kCanvas, names::kFit, control); }

void startupStage(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  // The start-up screen shows for a tenth of a second: load it again and catch its first frame.
  game.runtime().loadScreen(names::kStartup);
  game.backend().step();
  tour.shoot("Startup");
}

// The language is an option of a new game, so each one needs its own restart. A restart already
// stands on the main menu, so the shot needs no navigation.
void menuStages(Tour& tour) {
  for (const char* language : {"en", "pt", "es"}) {
    game::HeadlessGameOptions options;
    options.language = language;
    tour.restart(options);
    tour.shoot(fmt::format("MainMenu-{}", language));
  }
  game::HeadlessGame& asking = tour.restart();
  asking.backend().pressKey(platform::Key::Back);
  asking.backend().step(2);
  tour.shoot("Quit");
  // The quit stage leaves its game as the Back key put it, so About starts from a fresh one. The
  // tour holds one game at a time: `asking` must not be used from here on.
  game::HeadlessGame& game = tour.restart();
  game.backend().press(inFit(names::kAboutButton));
  game.runUntilScreen(names::kAbout);
  tour.shoot("About");
}

void settingsStages(Tour& tour) {
  for (const char* language : {"en", "pt", "es"}) {
    game::HeadlessGameOptions options;
    options.language = language;
    game::HeadlessGame& game = tour.restart(options);
    game.backend().press(inFit(names::kSettingsButton));
    game.runUntilScreen(names::kSettings);
    tour.shoot(fmt::format("Settings-{}", language));
  }
}

// One game runs through the waiting, ready, collected and video stages, each starting from the
// state the one before left, so their order matters.
void storeStages(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  game.backend().press(inFit(names::kStoreButton));
  game.runUntilScreen(names::kStore);
  game.backend().advance(1.5);  // the first video has loaded
  tour.shoot("Store-waiting");

  // The wall clock moves apart from the frames: this jump makes the daily credit due, and the 1.1
  // seconds of frames after it let the screen show that.
  game.backend().wallClock().advance(std::chrono::hours{12});
  game.backend().advance(1.1);
  tour.shoot("Store-daily-ready");
  game.backend().press(inFit(names::kDailyRewardButton));
  game.backend().advance(0.5);
  tour.shoot("Store-daily-collected");

  game.backend().advance(3);  // the watch-video control is enabled at its next check
  game.backend().press(inFit(names::kWatchVideoButton));
  game.backend().advance(2);
  tour.shoot("Store-video-playing");
  // The countdown's end and the overlay's closing are separate steps, with a shot after each:
  // "watched" still has the overlay up, "rewarded" has it closed.
  game.runtime().ads().finishRewardCountdown();
  game.backend().step(2);
  tour.shoot("Store-video-watched");
  game.runtime().ads().closeOverlay();
  game.backend().step(2);
  tour.shoot("Store-video-rewarded");

  // The daily credit's texts in the other two languages, waiting and due.
  for (const char* language : {"pt", "es"}) {
    game::HeadlessGameOptions options;
    options.language = language;
    game::HeadlessGame& other = tour.restart(options);
    other.backend().press(inFit(names::kStoreButton));
    other.runUntilScreen(names::kStore);
    other.backend().advance(1.5);
    tour.shoot(fmt::format("Store-waiting-{}", language));
    other.backend().wallClock().advance(std::chrono::hours{12});
    other.backend().advance(1.1);
    tour.shoot(fmt::format("Store-daily-ready-{}", language));
  }
}

void interstitialStage(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  game.backend().advance(1.5);  // the first interstitial has loaded
  // Called straight on the controller, so no spins are needed to bring the interstitial up.
  game.controller()->ShowInterstial();
  game.backend().step(2);
  tour.shoot("Interstitial");
}

// The return page after some play, so the player's own figures show beside the machine's.
void returnPageStage(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  engine::Slot& slot = *game.controller()->slot;
  // Two raises of the bet, for `bet` 1 and 2.
  for (int bet = 1; bet < 3; ++bet) slot.betUp();
  for (int spin = 0; spin < 40; ++spin) {
    // The spins go straight to the engine, with no reels shown. A refused spin ends the play
    // early, and the page is still shot with the spins made so far.
    if (slot.play() != 0) break;
    // A round the spin entered is finished here, before the next `play`.
    engine::playOutBonus(slot);
  }
  game.runtime().loadScreen(names::kPrizeList);
  game.runUntilScreen(names::kPrizeList);
  auto* scene = game.runtime().findComponent<shell::PrizeListScene>(fmt::format("{}/{}", names::kCanvas, names::kFit));
  const auto* pages = game.runtime().find(inFit(names::kPrizePages));
  // A missing scene or page list ends the loop before its first pass, so nothing is shot.
  for (std::size_t page = 0; scene && pages && page < pages->childCount(); ++page) {
    if (pages->child(page)->name() != names::kReturnPage) continue;
    scene->ShowPage(page);
    game.backend().step();
    tour.shoot("PrizeList-return");
  }
}

}  // namespace

void prizeListTour(Tour& tour) {
  game::HeadlessGame& game = tour.restart();
  game.runtime().loadScreen(names::kPrizeList);
  game.runUntilScreen(names::kPrizeList);
  auto* scene = game.runtime().findComponent<shell::PrizeListScene>(fmt::format("{}/{}", names::kCanvas, names::kFit));
  const auto* pages = game.runtime().find(inFit(names::kPrizePages));
  for (std::size_t page = 0; scene && pages && page < pages->childCount(); ++page) {
    // Left to `returnPageStage`, which shoots it after some play.
    if (pages->child(page)->name() == names::kReturnPage) continue;
    scene->ShowPage(page);
    game.backend().step();
    // The number is the page's position counted from 1, skipped page included: were the return
    // page at index 4, no PrizeList-5 would be written.
    tour.shoot(fmt::format("PrizeList-{}", page + 1));
  }
  returnPageStage(tour);
}

// Each stage restarts the game before it does anything else, so none depends on what another left
// behind.
void shellTour(Tour& tour) {
  startupStage(tour);
  menuStages(tour);
  prizeListTour(tour);
  settingsStages(tour);
  storeStages(tour);
  interstitialStage(tour);
}

}  // namespace slot_app
