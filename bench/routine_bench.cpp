// The routine scheduler under load: frames per second of the runtime with 1000
// routines, all waiting or all due every frame, on one component or spread over many.

#include <benchmark/benchmark.h>

#include "platform/headless/headless_backend.h"

namespace {

using platform::Component;
using platform::Routine;

constexpr int kRoutines = 1000;

class Host : public Component {
 public:
  void launch(int count, double seconds) {
    for (int i = 0; i < count; ++i) startRoutine(loop(seconds));
  }
  std::uint64_t steps = 0;

 private:
  Routine loop(double seconds) {
    for (;;) {
      co_await platform::wait(seconds);
      ++steps;
    }
  }
};

// range(0): seconds each routine waits (0: due every frame; 1000000: never due here);
// range(1): components sharing the routines.
void BM_RoutineFrames(benchmark::State& state) {
  platform::headless::HeadlessBackend backend;
  const double seconds = static_cast<double>(state.range(0));
  const auto components = static_cast<int>(state.range(1));
  std::vector<Host*> hosts;
  for (int c = 0; c < components; ++c) {
    hosts.push_back(&backend.runtime().createObject("Host").add<Host>());
    hosts.back()->launch(kRoutines / components, seconds);
  }
  backend.step();
  for (auto _ : state) backend.step();
  std::uint64_t steps = 0;
  for (const Host* host : hosts) steps += host->steps;
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations());  // items = frames
  state.counters["routine_steps_per_frame"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_RoutineFrames)
    ->ArgNames({"wait_s", "components"})
    ->Args({0, 1})
    ->Args({0, 1000})
    ->Args({1000000, 1})
    ->Args({1000000, 1000});

}  // namespace
