// slot: the game in a window on SDL2.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <system_error>

#include "art_tools.h"
#include "launch_timer.h"
#include "layout/game_assets.h"
#include "layout/names.h"
#include "layout/screens.h"
#include "platform/memory_settings_store.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_system.h"
#include "platform/seeded_random.h"
#include "platform/stream_log.h"
#include "platform/system_clock.h"
#include "saved_game.h"
#include "screen_tour.h"
#include "test_bonuses.h"

namespace {

struct Options {
  bool fullscreen = false;
  std::string dataDir;
  std::string artSheet;
  std::string soundSheet;
  std::string screenShots;
  std::string language;
  engine::SlotConfig machine;
  std::string testBonuses;  // for the window test only
};

// The folder for the saved game and the log, ending in '/'; "" with a message when unusable.
std::string dataFolder(const std::string& asked) {
  if (asked.empty()) {
    std::string folder = platform::sdl::userDataFolder();
    if (folder.empty()) fmt::print(stderr, "slot: this system has no folder for saved games; use --data-dir DIR\n");
    return folder;
  }
  std::error_code error;
  std::filesystem::create_directories(asked, error);
  if (error || !std::filesystem::is_directory(asked)) {
    fmt::print(stderr, "slot: cannot use {} as the data folder: {}\n", asked,
               error ? error.message() : "not a directory");
    return "";
  }
  return asked.back() == '/' ? asked : asked + '/';
}

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int main(int argc, char** argv) {
  const auto launch = slot_app::LaunchTimer::Clock::now();
  Options options;
  CLI::App app{"Slot: a five-reel video slot machine played with free credits.", "slot"};
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles it)");
  app.add_option("--data-dir", options.dataDir, "Keep the saved game and the log in DIR")->type_name("DIR");
  app.add_option("--art-sheet", options.artSheet, "Write every sprite onto one PNG and exit (no display needed)")
      ->type_name("FILE.png");
  app.add_option("--sound-sheet", options.soundSheet, "Write every sound as a WAV file into DIR and exit")
      ->type_name("DIR");
  app.add_option("--screen-shots", options.screenShots,
                 "Play a scripted tour of every screen with no display and write a PNG of each stage into DIR")
      ->type_name("DIR");
  app.add_option("--lang", options.language, "Play in this language instead of the device's")->type_name("en|pt|es");
  app.add_flag("--bad-luck", options.machine.useBadLuck,
               "Count losing spins at 25 lines and pay the black cat's prizes for this run (off by default)");
  app.add_flag("--sena", options.machine.useSena,
               "Draw a sena ball on every spin at 25 lines for this run (off by default)");
  app.add_flag("--simulator", options.machine.simulator,
               "The spin control runs the unattended simulator (statistics in the log) on a throwaway game in "
               "memory: the saved game is never opened or changed");
  // For the window test only, never for players: hidden from --help, and on a game in memory.
  app.add_option("--test-bonuses", options.testBonuses)->group("");
  CLI11_PARSE(app, argc, argv);
  if (!options.language.empty() && options.language != "en" && options.language != "pt" && options.language != "es") {
    fmt::print(stderr, "slot: unknown language '{}' for --lang: use en, pt or es\n", options.language);
    return 2;
  }

  if (!options.artSheet.empty()) return slot_app::writeArtSheet(options.artSheet);
  if (!options.soundSheet.empty()) return slot_app::writeSoundSheet(options.soundSheet);
  if (!options.screenShots.empty()) return slot_app::writeScreenTour(options.screenShots);

  const std::string folder = dataFolder(options.dataDir);
  if (folder.empty()) return 1;
  platform::StreamLog log(folder + "slot.log");

  // Drawn while the window opens: the sprites take a moment, the sounds follow on their own thread.
  auto assetsBuilt = std::async(std::launch::async, [] { return layout::buildGameAssets(slot_app::assetsFolder()); });
  std::unique_ptr<platform::sdl::SdlBackend> backend;
  try {
    platform::sdl::WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.language = options.language;
    backend = std::make_unique<platform::sdl::SdlBackend>(window, log);
  } catch (const platform::sdl::NoDisplayError& e) {
    fmt::print(stderr, "slot: no display available: {}\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "slot: {}\n", e.what());
    return 1;
  }

  // The simulator's spins and a test's forced rounds must never reach the player's saved game.
  const bool inMemory = options.machine.simulator || !options.testBonuses.empty();
  const std::unique_ptr<platform::SettingsStore> store =
      inMemory ? std::make_unique<platform::MemorySettingsStore>() : slot_app::openSavedGame(folder, log);
  platform::SeededRandom random(freshSeed());
  platform::SystemClock clock;
  // Built once and kept for the whole run: every screen draws and plays from them.
  std::optional<layout::GameAssets> assets;
  try {
    assets.emplace(assetsBuilt.get());
  } catch (const std::exception& e) {
    fmt::print(stderr, "slot: cannot load the game's pictures: {}\n", e.what());
    return 1;
  }
  platform::Runtime runtime(*backend, {*store, random, clock, log});
  const layout::Assets view = assets->view();
  layout::registerScreens(runtime, view, options.machine);
  if (!options.testBonuses.empty() && !slot_app::forceBonuses(runtime, options.testBonuses)) {
    fmt::print(stderr, "slot: --test-bonuses takes bonus states 0 to 6 separated by commas\n");
    return 2;
  }
  runtime.createObject("LaunchTimer").add<slot_app::LaunchTimer>(launch);
  runtime.loadScreen(layout::names::kStartup);
  backend->run(runtime);
  return 0;
}
