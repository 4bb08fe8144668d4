// slot-sim: plays the machine for many spins on many threads and reports its return.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "options.h"
#include "progress_bar.h"
#include "reports.h"
#include "simulation.h"
#include "summary.h"

namespace {

// 53 bits, so the printed seed reads back exactly in any JSON reader that keeps numbers as doubles.
std::uint64_t drawnSeed() {
  std::random_device device;
  const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  return bits & ((std::uint64_t{1} << 53) - 1);
}

}  // namespace

int main(int argc, char** argv) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const slotsim::ParseOutcome parsed = slotsim::parseOptions(argc, argv, std::min(cores, slotsim::kMaxThreads));
  if (!parsed.options) {
    if (!parsed.error.empty()) fmt::print(stderr, "{}\n", parsed.error);
    if (!parsed.help.empty()) fmt::print("{}", parsed.help);
    return parsed.exitCode;
  }
  const slotsim::Options& options = *parsed.options;
  const std::uint64_t seed = options.seed ? *options.seed : drawnSeed();

  const slotsim::MachineSettings machine{options.lines, options.bet, options.sena, options.badLuck};
  std::optional<slotsim::ProgressBar> bar;
  slotsim::ProgressReport onProgress;
  if (isatty(STDERR_FILENO)) {
    bar.emplace(stderr, options.spins);
    onProgress = [&bar](std::uint64_t done) { bar->show(done); };
  }
  const slotsim::RunResult run = slotsim::runSimulation(machine, options.spins, options.threads, seed, onProgress);
  bar.reset();
  if (!run.failure.empty()) {
    fmt::print(stderr, "slot-sim: {} (seed {})\n", run.failure, seed);
    return 1;
  }
  const slotsim::Summary summary = slotsim::summarize(options, seed, run);
  fmt::print("{}", options.json ? slotsim::jsonReport(summary) : slotsim::textReport(summary));
  return 0;
}
