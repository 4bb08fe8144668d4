/*
 * Builds the game on a headless backend from a set of options and runs it until a wanted screen is
 * up. The constructor prepares settings, language and screens in that order, and start() relies on
 * the screens being registered.
 */
#include "game/headless_game.h"

#include "layout/screens.h"
#include "names/names.h"
#include "shell/language_choice.h"

namespace game {
namespace {

platform::headless::HeadlessConfig configFor(const HeadlessGameOptions& options) {
  platform::headless::HeadlessConfig config = platform::headless::HeadlessConfig::sized(options.screen);
  config.language = options.language;
  config.seed = options.seed;
  config.random = options.random;
  config.ads = options.ads;
  return config;
}

}  // namespace

HeadlessGame::HeadlessGame(const layout::Assets& assets, HeadlessGameOptions options) : backend_(configFor(options)) {
  // The saved settings are copied in before the language is looked up, because that choice comes
  // from them.
  if (options.savedGame) backend_.settings() = *options.savedGame;
  // As a launch without --lang: the language the saved game chose.
  if (options.language.empty()) shell::useSavedLanguage(backend_.runtime());
  layout::registerScreens(backend_.runtime(), assets, options.config);
}

shell::GameManager* HeadlessGame::controller() {
  return backend_.runtime().findComponent<shell::GameManager>(names::kController);
}

bool HeadlessGame::start() {
  runtime().loadScreen(names::kStartup);
  return runUntilScreen(names::kMainMenu);
}

bool HeadlessGame::runUntilScreen(std::string_view screen, double maxSeconds) {
  // Already being there counts as success, without running a frame.
  if (runtime().currentScreen() == screen) return true;
  return backend_.runUntil([&] { return runtime().currentScreen() == screen; }, maxSeconds);
}

}  // namespace game
