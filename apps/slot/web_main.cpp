// slot in a browser tab: the desktop game's main() on the page's frame loop. The page turns
// its address into the command line (?lang=pt&bad-luck becomes --lang pt --bad-luck), has
// already taken the tab's lock on the saved game and opened the browser's storage at the
// folder it gives as --data-dir.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <random>

#include "art_tools.h"
#include "command_line.h"
#include "engine/slot.h"
#include "launch_timer.h"
#include "layout/game_assets.h"
#include "layout/screens.h"
#include "names/names.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"
#include "platform/services/system_clock.h"
#include "platform/web/browser_loop.h"
#include "platform/web/console_log.h"
#include "platform/web/durable_store.h"
#include "platform/web/web_page.h"
#include "program_name.h"
#include "saved_game.h"
#include "shell/language_choice.h"
#include "test_bonuses.h"

namespace {

// The folder the page gives for the player's own saved game (no data=NAME in the address).
constexpr std::string_view kPlayersStore = "/save/slot";

// The flags that write files and exit, or pick a file of the machine: nothing to do in a tab.
std::string unavailableFlag(const slot_app::Options& options) {
  if (!options.artSheet.empty()) return "art-sheet";
  if (!options.soundSheet.empty()) return "sound-sheet";
  if (!options.screenShots.empty()) return "screen-shots";
  if (!options.mathFile.empty()) return "math";
  return "";
}

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Everything the game keeps for the life of the page: main() returns to the browser at once.
struct WebGame {
  platform::web::ConsoleLog log;
  std::optional<layout::GameAssets> assets;
  std::optional<layout::Assets> view;  // the screens keep a reference to it
  std::unique_ptr<platform::sdl::SdlBackend> backend;
  std::unique_ptr<platform::web::DurableStore> durable;
  std::unique_ptr<platform::SettingsStore> memory;
  platform::SeededRandom random{freshSeed()};
  platform::SystemClock clock;
  std::unique_ptr<platform::Runtime> runtime;
  std::optional<platform::web::BrowserLoop> loop;
  bool menuShown = false;
};

// The saved game in the browser's storage, or a game in memory (with one line saying why).
void openStore(WebGame& game, const slot_app::Options& options, bool inMemory) {
  if (inMemory) {
    game.memory = std::make_unique<platform::MemorySettingsStore>();
    return;
  }
  if (const std::string problem = platform::web::storageProblem(); !problem.empty()) {
    game.log.line(
        fmt::format("The browser's storage cannot be used ({}); this game is played in memory and is "
                    "lost when the tab closes",
                    problem));
    game.memory = std::make_unique<platform::MemorySettingsStore>();
    return;
  }
  std::string folder = options.dataDir;
  if (!folder.ends_with('/')) folder += '/';
  game.durable = std::make_unique<platform::web::DurableStore>(slot_app::openSavedGame(folder, game.log), game.log,
                                                               std::string(engine::Slot::kCreditSaveKey));
}

std::string probe(const WebGame& game) {
  nlohmann::json objects = nlohmann::json::array();
  for (const platform::Runtime::ShownObject& shown : game.runtime->shownObjects()) {
    objects.push_back({{"path", shown.path},
                       {"x", shown.bounds.x},
                       {"y", shown.bounds.y},
                       {"w", shown.bounds.w},
                       {"h", shown.bounds.h},
                       {"text", shown.text},
                       {"button", shown.button},
                       {"interactable", shown.interactable}});
  }
  nlohmann::json saved = nullptr;
  if (game.durable && game.durable->durableValue()) saved = *game.durable->durableValue();
  return nlohmann::json{{"screen", game.runtime->currentScreen()}, {"savedCredit", saved}, {"objects", objects}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
  const auto launch = slot_app::LaunchTimer::Clock::now();
  slot_app::nameProgram(argc, argv);
  const slot_app::ParsedCommandLine parsed = slot_app::parseCommandLine(argc, argv);
  if (!parsed.options) {
    platform::web::showMessage(parsed.error.empty() ? parsed.help : parsed.error);
    return parsed.exitCode;
  }
  const slot_app::Options& options = *parsed.options;
  if (const std::string flag = unavailableFlag(options); !flag.empty()) {
    platform::web::showMessage(fmt::format("{}: {} is not available in the browser", slot_app::programName(), flag));
    return 2;
  }

  auto& game = *new WebGame;  // kept for the life of the page
  try {
    // One song synthesised at a time: a phone's tab has far less memory than a desktop.
    game.assets.emplace(layout::buildGameAssets(slot_app::assetsFolder(), engine::SlotMath::builtIn().tables(), 1));
    platform::sdl::WindowOptions window;
    window.language = options.language;
    window.downloadLog = platform::web::downloadLog;
    window.offersQuit = false;  // the tab is closed instead
    game.backend = std::make_unique<platform::sdl::SdlBackend>(window, game.log);
  } catch (const std::exception& e) {
    platform::web::showMessage(fmt::format("{}: {}", slot_app::programName(), e.what()));
    return 1;
  }
  // The simulator's spins and a test's forced rounds must never reach the player's saved game;
  // a test that names a store of its own (data=NAME) keeps its forced rounds there, durable,
  // so that it can kill the browser in a round and see it resumed.
  const bool playersStore = options.dataDir == kPlayersStore;
  openStore(game, options, options.simulator || (!options.testBonuses.empty() && playersStore));
  platform::SettingsStore& store = game.durable ? static_cast<platform::SettingsStore&>(*game.durable) : *game.memory;
  game.runtime =
      std::make_unique<platform::Runtime>(*game.backend, platform::Services{store, game.random, game.clock, game.log});
  platform::Runtime& runtime = *game.runtime;
  if (options.language.empty()) shell::useSavedLanguage(runtime);
  engine::SlotConfig machine;
  machine.useBadLuck = options.badLuck;
  machine.useSena = options.sena;
  machine.simulator = options.simulator;
  game.view.emplace(game.assets->view());
  layout::registerScreens(runtime, *game.view, machine);
  if (!options.testBonuses.empty() && !slot_app::forceBonuses(runtime, options.testBonuses)) {
    platform::web::showMessage(
        fmt::format("{}: --test-bonuses takes bonus states 0 to 6 separated by commas", slot_app::programName()));
    return 2;
  }
  runtime.createObject("LaunchTimer").add<slot_app::LaunchTimer>(launch);
  runtime.loadScreen(names::kStartup);
  platform::web::offerProbe([&game] { return probe(game); });
  game.loop.emplace(platform::web::BrowserLoop{*game.backend, runtime, game.durable.get(), [&game] {
                                                 if (game.menuShown ||
                                                     game.runtime->currentScreen() != names::kMainMenu)
                                                   return;
                                                 game.menuShown = true;
                                                 platform::web::markPerformance("slot-menu-first-frame");
                                               }});
  platform::web::runInBrowser(*game.loop);
  return 0;
}
