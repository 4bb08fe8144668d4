// slot-sim: plays the machine for many spins on many threads and reports its return.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include <fmt/format.h>

#include "engine/math_file.h"
#include "merge.h"
#include "options.h"
#include "platform/services/printable.h"
#include "plot.h"
#include "progress_bar.h"
#include "reports.h"
#include "return_table.h"
#include "sessions.h"
#include "shard_report.h"
#include "simulation.h"
#include "summary.h"
#include "sweep.h"
#include "tune.h"
#include "usable_cpus.h"

namespace {

// Joins two 32-bit draws, the first widened before the shift so that its bits land in the upper
// half. The mask clears each bit that kMaxSeed lacks, so the result is never above it.
std::uint64_t drawnSeed() {
  std::random_device device;
  const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  return bits & slotsim::kMaxSeed;
}

// A progress bar on stderr while `total` spins are played, only when stderr is a terminal.
class ProgressDisplay {
 public:
  // Off a terminal bar_ stays empty, which makes report() hand back a default ProgressReport and
  // done() do nothing.
  explicit ProgressDisplay(std::uint64_t total) {
    if (isatty(STDERR_FILENO)) bar_.emplace(stderr, total);
  }
  slotsim::ProgressReport report() {
    if (!bar_) return {};
    // The callback holds `this` and uses bar_ unchecked, so the display must outlive the run and
    // done() may be called only once the run has returned.
    return [this](std::uint64_t done) { bar_->show(done); };
  }
  // Called as soon as the spins are played, so the bar is gone before an error line or the report
  // is written.
  void done() { bar_.reset(); }

 private:
  std::optional<slotsim::ProgressBar> bar_;
};

// The report goes out whole or the run says it failed: a shard report cut short by a full
// disk must not look done.
int printed(const std::string& report) {
  // fwrite may only fill the buffer, so a full disk can show first at the flush; both must
  // succeed. An empty report passes, as 0 of 0 bytes are written.
  if (std::fwrite(report.data(), 1, report.size(), stdout) == report.size() && std::fflush(stdout) == 0) return 0;
  fmt::print(stderr, "slot-sim: cannot write the report: {}\n", std::strerror(errno));
  return 1;
}

// The report is printed before the plot is drawn, so a plot that fails loses no figures.
int plotted(const std::string& file, const std::string& script) {
  // No file name means no plot was asked for, which counts as success.
  if (file.empty()) return 0;
  const std::string failure = slotsim::drawPlot(file, script);
  if (failure.empty()) return 0;
  fmt::print(stderr, "slot-sim: {}\n", platform::printable(failure));
  return 1;
}

// The shards to run again, one number a line; why a file was passed over goes to stderr.
int listMissing(const std::string& folder) {
  slotsim::MissingShards missing;
  try {
    missing = slotsim::missingShardsIn(folder);
  } catch (const slotsim::MergeError& e) {
    fmt::print(stderr, "slot-sim: {}\n", platform::printable(e.what()));
    return 2;
  }
  // Files passed over leave the exit code alone; when no shard is missing, the output is empty and
  // the code is still 0.
  for (const std::string& why : missing.unreadable) {
    fmt::print(stderr, "slot-sim: merge: {}; passed over\n", platform::printable(why));
  }
  std::string lines;
  for (const std::uint64_t shard : missing.shards) lines += fmt::format("{}\n", shard);
  return printed(lines);
}

// Exits with 2 when the shard files cannot be merged and with 1 when the report or the plot cannot
// be written, so a script can tell bad input from failed output.
int merge(int argc, char** argv) {
  const auto parsed = slotsim::parseMergeOptions(argc, argv);
  if (!parsed.options) {
    if (!parsed.error.empty()) fmt::print(stderr, "{}\n", parsed.error);
    if (!parsed.help.empty()) fmt::print("{}", parsed.help);
    return parsed.exitCode;
  }
  if (!parsed.options->missingIn.empty()) return listMissing(parsed.options->missingIn);
  slotsim::MergedRun merged;
  try {
    merged = slotsim::mergeShardFiles(parsed.options->files);
  } catch (const slotsim::MergeError& e) {
    fmt::print(stderr, "slot-sim: {}\n", platform::printable(e.what()));
    return 2;
  }
  // The settings come from the shard files, not the command line, so the summary is built from the
  // same fields as for a run played here. `threads` is the sum over the shards.
  slotsim::Options options;
  options.lines = merged.run.lines;
  options.bet = merged.run.bet;
  options.sena = merged.run.sena;
  options.badLuck = merged.run.badLuck;
  options.threads = merged.threads;
  options.shares = merged.run.shares;
  options.math.file = merged.run.mathFile;
  options.math.sha256 = merged.run.mathSha256;
  const slotsim::Summary summary = slotsim::summarize(options, merged.run.seed, merged.result);
  if (const int failed = printed(parsed.options->json ? slotsim::jsonReport(summary) : slotsim::textReport(summary))) {
    return failed;
  }
  return plotted(parsed.options->plot, slotsim::runPlotScript(summary, slotsim::isSvg(parsed.options->plot)));
}

// True when the parser gave no options, be it for an error or for a help text; `exitCode` is set
// only then. Errors go to stderr, help to stdout.
template <typename T>
bool stopsHere(const slotsim::Parsed<T>& parsed, int& exitCode) {
  if (parsed.options) return false;
  if (!parsed.error.empty()) fmt::print(stderr, "{}\n", parsed.error);
  if (!parsed.help.empty()) fmt::print("{}", parsed.help);
  exitCode = parsed.exitCode;
  return true;
}

// 0 when the whole text reached the file, else 1 with one line on stderr.
int writeFile(const std::string& file, const std::string& text) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  const bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose is tried before `written` is looked at, so the file is closed after a short write too.
  // Its result counts because buffered bytes may reach the disk only here.
  if (out == nullptr || std::fclose(out) != 0 || !written) {
    fmt::print(stderr, "slot-sim: cannot write {}: {}\n", file, std::strerror(errno));
    return 1;
  }
  return 0;
}

int math(int argc, char** argv) {
  const auto parsed = slotsim::parseMathOptions(argc, argv);
  if (int code = 0; stopsHere(parsed, code)) return code;
  // Writes the tables of the built-in maths, whatever maths other commands are given.
  return writeFile(parsed.options->dump, engine::mathJson(engine::SlotMath::builtIn().tables()));
}

int tune(int argc, char** argv, int defaultThreads) {
  const auto parsed = slotsim::parseTuneOptions(argc, argv, defaultThreads);
  if (int code = 0; stopsHere(parsed, code)) return code;
  const slotsim::TuneOptions& options = *parsed.options;
  slotsim::TuneOutcome outcome;
  try {
    fmt::print("tuning {} of {} for a long-run return of {} (tolerance {}) at {} lines, bet {}, seed {}\n",
               options.vary, options.mathFile, options.targetRtp, options.tolerance, options.lines, options.bet,
               options.seed);
    // Flushed here and after each step, as stdout into a pipe or file is buffered and a long
    // tuning would otherwise show nothing until late.
    std::fflush(stdout);
    std::size_t index = 0;
    outcome = slotsim::tune(options, [&](const slotsim::TuneStep& step) {
      // Counts up before use, so the first step is numbered 1.
      fmt::print("{}", slotsim::stepLine(options, ++index, step));
      std::fflush(stdout);
    });
  } catch (const engine::MathFileError& e) {
    fmt::print(stderr, "slot-sim: {}\n", e.what());
    return 2;
  }
  if (const int failed = printed(slotsim::outcomeText(options, outcome))) return failed;
  // The outcome text is out by now; without a result the exit code is 1 and no file is written,
  // even when one was asked for.
  if (!outcome.result) return 1;
  if (options.out.empty()) return 0;
  if (const int failed = writeFile(options.out, outcome.tunedJson)) return failed;
  return printed(fmt::format("wrote    {}\n", options.out));
}

int sweep(const slotsim::Options& options, std::uint64_t seed) {
  // Each configuration plays `spins` spins, so the bar's total is their product.
  ProgressDisplay progress(options.spins * slotsim::kSweepConfigurations);
  const slotsim::SweepResult result = slotsim::runSweep(options, seed, progress.report());
  progress.done();
  if (!result.failure.empty()) {
    // The seed may have been drawn at random and no report will name it, so the error line does;
    // with it the failing run can be repeated.
    fmt::print(stderr, "slot-sim: {} (seed {})\n", result.failure, seed);
    return 1;
  }
  // When several formats are set, the first in this order wins: JSON, CSV, return table, then
  // plain text.
  return printed(options.json          ? slotsim::sweepJson(options, seed, result.rows)
                 : options.csv         ? slotsim::sweepCsv(result.rows)
                 : options.returnTable ? slotsim::returnTableSource(options, seed, result.rows)
                                       : slotsim::sweepText(options, seed, result.rows));
}

int sessions(const slotsim::Options& options, std::uint64_t seed) {
  const slotsim::MachineSettings machine{options.lines, options.bet, options.sena, options.badLuck, options.math.math};
  // Counts sessions, not spins: the bar is full when the last session is done. `options.sessions`
  // must be set, which run() checks before it calls this.
  ProgressDisplay progress(options.sessions->count);
  auto results = slotsim::runSessions(machine, *options.sessions, options.threads, seed, progress.report());
  progress.done();
  const slotsim::SessionSummary summary = slotsim::summarizeSessions(options, seed, std::move(results));
  if (const int failed = printed(options.json ? slotsim::sessionsJson(summary) : slotsim::sessionsText(summary))) {
    return failed;
  }
  return plotted(options.plot, slotsim::sessionPlotScript(summary, slotsim::isSvg(options.plot)));
}

// Picks one kind of run: a sweep goes before sessions, and both go before a plain or sharded run.
// The seed is settled first, so each kind gets it the same way.
int run(const slotsim::Options& options) {
  const std::uint64_t seed = options.seed ? *options.seed : drawnSeed();
  if (options.sweep) return sweep(options, seed);
  if (options.sessions) return sessions(options, seed);
  const slotsim::MachineSettings machine{options.lines, options.bet, options.sena, options.badLuck, options.math.math};
  const slotsim::ShardSpec shard = options.shard.value_or(slotsim::ShardSpec{});
  // The shares played run from this shard's first up to, but not including, the next shard's
  // first. Shard 0 of 3 thus stops just before the share where shard 1 starts, so neighbours
  // neither overlap nor leave a gap.
  const slotsim::RunPlan plan{machine,
                              options.spins,
                              seed,
                              options.shares,
                              slotsim::firstShareOf(options.shares, shard.count, shard.index),
                              slotsim::firstShareOf(options.shares, shard.count, shard.index + 1)};
  ProgressDisplay progress(slotsim::plannedSpins(plan));
  const slotsim::RunResult result = slotsim::runSimulation(plan, options.threads, progress.report());
  progress.done();
  if (!result.failure.empty()) {
    fmt::print(stderr, "slot-sim: {} (seed {})\n", result.failure, seed);
    return 1;
  }
  const slotsim::Summary summary = slotsim::summarize(options, seed, result);
  // A shard run prints its own report and returns here, so the JSON, text and plot choices below
  // do not apply to it. It passes on the single shares too, which the merge needs to add them up
  // in share order.
  if (options.shard) {
    // Filled by position: the order here must follow the order of RunIdentity's fields.
    const slotsim::RunIdentity identity{seed,         options.spins,     options.lines,      options.bet,
                                        options.sena, options.badLuck,   options.shares,     shard.count,
                                        shard.index,  options.math.file, options.math.sha256};
    return printed(slotsim::shardReport(summary, identity, result.shares));
  }
  if (const int failed = printed(options.json ? slotsim::jsonReport(summary) : slotsim::textReport(summary))) {
    return failed;
  }
  return plotted(options.plot, slotsim::runPlotScript(summary, slotsim::isSvg(options.plot)));
}

}  // namespace

// The subcommand's name becomes argv[0] of its own parser: `slot-sim merge a.json` calls merge
// with argc 2 and "a.json" as argv[1]. Without a known subcommand the whole line goes to
// parseOptions.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "merge") return merge(argc - 1, argv + 1);
  if (argc > 1 && std::string_view(argv[1]) == "math") return math(argc - 1, argv + 1);
  const int cpus = std::min(slotsim::usableCpus(), slotsim::kMaxThreads);
  if (argc > 1 && std::string_view(argv[1]) == "tune") return tune(argc - 1, argv + 1, cpus);
  const slotsim::ParseOutcome parsed = slotsim::parseOptions(argc, argv, cpus);
  if (!parsed.options) {
    if (!parsed.error.empty()) fmt::print(stderr, "{}\n", parsed.error);
    if (!parsed.help.empty()) fmt::print("{}", parsed.help);
    return parsed.exitCode;
  }
  slotsim::Options options = *parsed.options;
  // Owns the loaded maths, while options.math.math only points at them; it must stay in this scope
  // until run() has returned.
  engine::LoadedMath loaded;
  if (!options.math.file.empty()) {
    try {
      loaded = engine::loadMathFile(options.math.file);
    } catch (const engine::MathFileError& e) {
      fmt::print(stderr, "slot-sim: {}\n", e.what());
      return 2;
    }
    options.math.sha256 = loaded.sha256;
    options.math.math = loaded.math.get();
  }
  return run(options);
}
