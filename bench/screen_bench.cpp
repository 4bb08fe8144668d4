// What each screen costs to keep on the window, as SDL's software renderer draws it there:
// the runtime's frame plus drawing only what changed into a 1280 x 720 window-format surface.
// "px/frame" counts the pixels the changed areas cover, "screens/frame" the same in whole
// windows. The menu and the machine at rest, and each bonus round waiting for its pick or press.

#include <benchmark/benchmark.h>

#include "game/headless_game.h"
#include "layout/game_assets.h"
#include "machine/manager.h"
#include "names/names.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/services/capture_log.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const layout::Assets& assets() {
  static const layout::GameAssets built = layout::buildGameAssets(SLOT_ASSETS_DIR);
  static const layout::Assets view = built.view();
  return view;
}

// The window's drawing: its own surface kept between frames, only the changes presented.
struct Window {
  platform::CaptureLog log;
  platform::sdl::SdlLibraries libraries{0};
  platform::sdl::FontSet fonts{platform::sdl::fontFilesBesideBinary()};
  platform::sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)};
  platform::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  platform::sdl::DrawListRenderer drawer{renderer.get(), fonts, log};
  platform::sdl::KeptFrame kept{renderer.get(), drawer, platform::sdl::KeptFrame::Keeper::Output};

  // The pixels drawn again.
  std::int64_t draw(const platform::DrawList& list, bool whole = false) {
    std::int64_t pixels = 0;
    for (const auto& box : kept.draw(list, whole))
      pixels += std::int64_t{box.right - box.left} * (box.bottom - box.top);
    SDL_RenderFlush(renderer.get());
    return pixels;
  }
};

// The game on `screen`; for a bonus round a spin forced into it, and the round up for 4 s.
void open(game::HeadlessGame& game, std::string_view screen, engine::SlotState round) {
  game.start();
  game.runtime().loadScreen(screen);
  game.runUntilScreen(screen);
  game.backend().advance(1);
  if (round == engine::SlotState::BET) return;
  game.slot().setDebugState(round, false);
  game.backend().press(names::gameplay::kSpin);
  auto* manager = game.runtime().findComponent<machine::Manager>(names::kManager);
  game.backend().runUntil([&] { return manager->currentBonus.get() != nullptr; }, 30);
  game.backend().advance(4);
}

void screenFrame(benchmark::State& state, std::string_view screen, engine::SlotState round) {
  game::HeadlessGame game(assets(), {});
  open(game, screen, round);
  Window window;
  window.draw(game.backend().drawList(), true);  // the first frame rasterises
  std::int64_t pixels = 0;
  for (auto _ : state) {
    game.backend().step();
    pixels += window.draw(game.backend().drawList());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["px/frame"] = static_cast<double>(pixels) / frames;
  state.counters["screens/frame"] = static_cast<double>(pixels) / frames / (kWidth * kHeight);
}

using engine::SlotState;
BENCHMARK_CAPTURE(screenFrame, Menu, names::kMainMenu, SlotState::BET)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, Machine, names::kGameplay, SlotState::BET)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, SunWaits, names::kGameplay, SlotState::BONUS1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, FrogWaits, names::kGameplay, SlotState::BONUS2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, JaguarRuns, names::kGameplay, SlotState::BONUS4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, RouletteOver, names::kGameplay, SlotState::BONUS5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, DiceWait, names::kGameplay, SlotState::BONUS6)->Unit(benchmark::kMicrosecond);

}  // namespace
