// One frame of the machine screen while a winning spin is presented (reels running and
// stopping, lines lit, cells flashing, the count-up): the runtime's tick alone, and the
// tick plus drawing into an offscreen software renderer at 1280 x 720.

#include <benchmark/benchmark.h>

#include "engine/bonus_autoplay.h"
#include "game/headless_game.h"
#include "layout/game_assets.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "names/names.h"
#include "platform/sdl/frame_png.h"

namespace {

const layout::Assets& assets() {
  static const layout::GameAssets built = layout::buildGameAssets(SLOT_ASSETS_DIR);
  static const layout::Assets view = built.view();
  return view;
}

class Machine {
 public:
  Machine() {
    game_.start();
    game_.runtime().loadScreen(names::kGameplay);
    game_.runUntilScreen(names::kGameplay);
    game_.backend().advance(0.5);
    game_.backend().press(names::gameplay::kMaxBet);
  }

  // Steps through spins (not timed) until one wins on its lines, its presentation just begun.
  void startWinningSpin(benchmark::State& state) {
    state.PauseTiming();
    for (;;) {
      finish();
      game_.backend().press(names::gameplay::kSpin);
      const engine::Slot& slot = game_.slot();
      if (slot.getState() == engine::SlotState::BET && slot.getLinePrizeMask() != 0) break;
    }
    state.ResumeTiming();
  }
  bool presenting() { return controller().fastForward != 0; }
  void step() { game_.backend().step(); }
  const platform::DrawList& drawList() { return game_.backend().drawList(); }

 private:
  machine::gManager& controller() { return *game_.runtime().findComponent<machine::gManager>(names::kManager); }
  // The rest of a presentation; a bonus round is played out and handed back, an advert closed.
  void finish() {
    auto& manager = *game_.runtime().findComponent<machine::Manager>(names::kManager);
    while (presenting()) {
      if (manager.currentBonus && controller().awardingBonus) {
        engine::playOutBonus(game_.slot());
        manager.EndBonus();
      }
      game_.backend().step();
    }
    if (game_.runtime().ads().overlayShowing()) game_.runtime().ads().closeOverlay();
    if (game_.slot().getCredit() < game_.slot().getBetPrice()) game_.slot().addCredit(1000000);
  }

  game::HeadlessGame game_{assets(), {}};
};

void BM_MachineTick(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) {
    if (!machine.presenting()) machine.startWinningSpin(state);
    machine.step();
  }
}

void BM_MachineTickAndDraw(benchmark::State& state) {
  Machine machine;
  platform::CaptureLog log;
  platform::headless::FrameRenderer renderer(log);
  renderer.draw(machine.drawList());  // rasterise once, as a window's first frame does
  for (auto _ : state) {
    if (!machine.presenting()) machine.startWinningSpin(state);
    machine.step();
    renderer.draw(machine.drawList());
  }
  state.counters["items"] = static_cast<double>(machine.drawList().items.size());
}

}  // namespace

BENCHMARK(BM_MachineTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineTickAndDraw)->Unit(benchmark::kMillisecond);
