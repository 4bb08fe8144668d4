// The game in a window on SDL2.

#include <fmt/format.h>

#include <filesystem>
#include <future>
#include <optional>
#include <random>
#include <system_error>

#include "art_tools.h"
#include "command_line.h"
#include "engine/math_file.h"
#include "instance_lock.h"
#include "launch_timer.h"
#include "layout/game_assets.h"
#include "layout/screens.h"
#include "names/names.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_system.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/printable.h"
#include "platform/services/renamed_folder.h"
#include "platform/services/seeded_random.h"
#include "platform/services/stream_log.h"
#include "platform/services/system_clock.h"
#include "program_name.h"
#include "saved_game.h"
#include "screen_tour.h"
#include "shell/language_choice.h"
#include "test_bonuses.h"

namespace {

// The folder for the saved game and the log, ending in '/'; "" with a message when unusable.
// A per-user folder of the game's old name is moved to the new one first; `moved` says how.
std::string dataFolder(const std::string& asked, std::string& moved) {
  if (asked.empty()) {
    const std::string folder = platform::sdl::userDataFolder();
    if (folder.empty()) {
      fmt::print(stderr, "{}: this system has no folder for saved games; use --data-dir DIR\n",
                 slot_app::programName());
      return folder;
    }
    platform::FolderChoice choice =
        platform::takeOverOldFolder(folder, platform::sdl::oldUserDataFolder(folder), "data folder");
    moved = std::move(choice.logLine);
    return choice.folder;
  }
  std::error_code error;
  std::filesystem::create_directories(asked, error);
  if (error || !std::filesystem::is_directory(asked)) {
    fmt::print(stderr, "{}: cannot use {} as the data folder: {}\n", slot_app::programName(), platform::printable(asked),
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
  slot_app::nameProgram(argc, argv);
  const slot_app::ParsedCommandLine parsed = slot_app::parseCommandLine(argc, argv);
  if (!parsed.options) {
    if (parsed.error.empty()) {
      fmt::print("{}", parsed.help);
    } else {
      fmt::print(stderr, "{}\n", parsed.error);
    }
    return parsed.exitCode;
  }
  const slot_app::Options& options = *parsed.options;

  if (!options.artSheet.empty()) return slot_app::writeArtSheet(options.artSheet);
  if (!options.soundSheet.empty()) return slot_app::writeSoundSheet(options.soundSheet);
  if (!options.screenShots.empty()) return slot_app::writeScreenTour(options.screenShots, options.tourOnly);

  // A variant's maths are checked before any window opens: a file that cannot be played is one line.
  engine::LoadedMath variant;
  if (!options.mathFile.empty()) {
    try {
      variant = engine::loadMathFile(options.mathFile);
    } catch (const engine::MathFileError& e) {
      fmt::print(stderr, "{}: {}\n", slot_app::programName(), e.what());
      return 2;
    }
  }

  platform::StreamLog log;  // stderr only until the data folder is known: nothing is created before the display works
  // Drawn while the window opens: the sprites take a moment, the sounds follow on their own thread.
  const engine::MathTables& tables = variant.math ? variant.math->tables() : engine::SlotMath::builtIn().tables();
  auto assetsBuilt =
      std::async(std::launch::async, [&tables] { return layout::buildGameAssets(slot_app::assetsFolder(), tables); });
  std::unique_ptr<platform::sdl::SdlBackend> backend;
  try {
    platform::sdl::WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.language = options.language;
    window.iconFile = (slot_app::assetsFolder() / "ui" / "game_icon.svg").string();
    backend = std::make_unique<platform::sdl::SdlBackend>(window, log);
  } catch (const platform::sdl::NoDisplayError& e) {
    fmt::print(stderr, "{}: no display available: {}\n", slot_app::programName(), e.what());
    return 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: {}\n", slot_app::programName(), e.what());
    return 1;
  }

  std::string folderMoved;
  const std::string folder = dataFolder(options.dataDir, folderMoved);
  if (folder.empty()) return 1;
  const slot_app::InstanceLock lock(folder + "slot.lock");
  if (lock.heldElsewhere()) {
    fmt::print(stderr, "{}: the game is already running on the data folder {}\n", slot_app::programName(), folder);
    return 1;
  }
  log.openFile(folder + "slot.log");
  if (!folderMoved.empty()) log.line(folderMoved);
  // A data folder of its own (tests, a second player) keeps its pictures with it.
  std::string pictures = folder + "cache/";
  if (options.dataDir.empty()) {
    platform::FolderChoice cache = platform::takeOverOldFolder(platform::sdl::userCacheFolder(),
                                                               platform::sdl::oldUserCacheFolder(), "picture cache");
    if (!cache.logLine.empty()) log.line(cache.logLine);
    pictures = cache.folder;
  }
  if (!pictures.empty()) backend->keepPicturesIn(pictures + "pictures");
  if (!lock.held())
    log.line(fmt::format("Cannot lock {}slot.lock ({}); not checking for another copy", folder, lock.error()));

  // The simulator's spins, a test's forced rounds and a variant's maths must never reach the
  // player's saved game.
  const bool inMemory = options.simulator || !options.testBonuses.empty() || variant.math;
  if (variant.math) {
    log.line(fmt::format("Playing the maths \"{}\" of {} (sha256 {}) on a game in memory", variant.math->tables().name,
                         variant.file, variant.sha256));
  }
  const std::unique_ptr<platform::SettingsStore> store =
      inMemory ? std::make_unique<platform::MemorySettingsStore>() : slot_app::openSavedGame(folder, log);
  platform::SeededRandom random(freshSeed());
  platform::SystemClock clock;
  // Built once and kept for the whole run: every screen draws and plays from them.
  std::optional<layout::GameAssets> assets;
  try {
    assets.emplace(assetsBuilt.get());
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: cannot load the game's pictures: {}\n", slot_app::programName(), e.what());
    return 1;
  }
  platform::Runtime runtime(*backend, {*store, random, clock, log});
  if (options.language.empty()) shell::useSavedLanguage(runtime);  // --lang holds for its run
  const layout::Assets view = assets->view();
  engine::SlotConfig machine;
  machine.useBadLuck = options.badLuck;
  machine.useSena = options.sena;
  machine.simulator = options.simulator;
  machine.math = variant.math.get();
  layout::registerScreens(runtime, view, machine);
  if (!options.testBonuses.empty() && !slot_app::forceBonuses(runtime, options.testBonuses)) {
    fmt::print(stderr, "{}: --test-bonuses takes bonus states 0 to 6 separated by commas\n", slot_app::programName());
    return 2;
  }
  runtime.createObject("LaunchTimer").add<slot_app::LaunchTimer>(launch);
  runtime.loadScreen(names::kStartup);
  try {
    backend->run(runtime);
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: {}\n", slot_app::programName(), e.what());
    return 1;
  }
  return 0;
}
