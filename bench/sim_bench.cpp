// slot-sim's throughput by thread count: spins per second at 25 lines, bet 6, bonus rounds included.

#include <benchmark/benchmark.h>

#include <thread>

#include "engine/math_file.h"
#include "simulation.h"

namespace {

void BM_SimulatorSpins(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const std::uint64_t spins = 2'000'000 * static_cast<std::uint64_t>(threads);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const slotsim::RunResult run = slotsim::runSimulation({25, 6, false, false}, spins, threads, seed++);
    benchmark::DoNotOptimize(run.stats.creditOut);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(spins));
  state.counters["per_thread"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(spins) / threads, benchmark::Counter::kIsRate);
}

void threadCounts(benchmark::internal::Benchmark* bench) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int t = 1; t < cores; t *= 2) bench->Arg(t);
  bench->Arg(cores);
}
BENCHMARK(BM_SimulatorSpins)->ArgName("threads")->Apply(threadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// One thread on the built-in maths (arg 0) and on the same maths read back from their math file
// (arg 1): a math file must cost next to nothing.
void BM_SimulatorMaths(benchmark::State& state) {
  const engine::SlotMath fromFile(engine::parseMathJson(engine::mathJson(engine::SlotMath::builtIn().tables())));
  slotsim::MachineSettings machine{25, 6, false, false, state.range(0) == 0 ? nullptr : &fromFile};
  constexpr std::uint64_t kSpins = 2'000'000;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const slotsim::RunResult run = slotsim::runSimulation(machine, kSpins, 1, seed++);
    benchmark::DoNotOptimize(run.stats.creditOut);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSpins));
}
BENCHMARK(BM_SimulatorMaths)
    ->ArgName("math_file")
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
