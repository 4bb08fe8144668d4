// The spin and its parts: a whole play, one grid drawn and evaluated, one random draw.

#include <benchmark/benchmark.h>

#include "engine/bonus_autoplay.h"
#include "engine/math_model.h"
#include "engine/prize_evaluator.h"
#include "engine/slot.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace {

// One play at 25 lines and the bet given, its bonus round included; saved as the game saves
// (into the in-memory store), or not at all as slot-sim plays.
void BM_Play(benchmark::State& state) {
  platform::MemorySettingsStore store;
  platform::SeededRandom random(42);
  platform::ManualClock clock;
  platform::NullLog log;
  engine::SlotConfig config;
  config.saveGame = state.range(1) != 0;
  engine::Slot slot(store, random, clock, log, config);
  slot.init();
  slot.setBet(static_cast<std::uint16_t>(state.range(0)));
  const std::uint32_t stake = slot.getBetPrice();
  for (auto _ : state) {
    if (slot.getCredit() < stake) slot.addCredit(2000);
    benchmark::DoNotOptimize(slot.play());
    engine::playOutBonus(slot);  // as the simulator does, so the loop can spin again
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Play)->ArgNames({"bet", "saved"})->Args({1, 1})->Args({10, 1})->Args({6, 1})->Args({6, 0});

// Fifteen weighted icon draws and the evaluation of the grid at 25 lines, bet 6: one pass of
// the acceptance loop without the acceptance test.
void BM_DrawAndEvaluateGrid(benchmark::State& state) {
  platform::SeededRandom random(7);
  engine::SlotGrid grid{};
  engine::Evaluation ev;
  const engine::IconTable& icons = engine::SlotMath::builtIn().icons(6);
  for (auto _ : state) {
    for (auto& reel : grid) {
      for (auto& cell : reel) cell = icons.icon(random.draw(0, icons.sum()));
    }
    benchmark::DoNotOptimize(engine::evaluateGrid(grid, 25, 6, true, ev));
    benchmark::DoNotOptimize(ev);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawAndEvaluateGrid);

// The floor under everything above: one unbiased bounded draw.
void BM_RandomDraw(benchmark::State& state) {
  platform::SeededRandom random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.draw(0, 256));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDraw);

}  // namespace
