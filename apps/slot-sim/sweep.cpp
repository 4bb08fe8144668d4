/*
 * Plays the game once for each pair of line count and bet and renders the resulting rows as a text
 * table, JSON or CSV. `runSweep` walks the grid and calls `sweepRow`, which runs one simulation
 * and condenses it through `summarize`. The pairs share one seed and one spin count, and the first
 * failed run ends the sweep. The three writers take finished rows and play nothing themselves.
 */
#include "sweep.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/slot_defs.h"

namespace slotsim {

SweepRow sweepRow(const Options& options, std::uint64_t seed, int lines, int bet, std::string& failure,
                  const ProgressReport& onProgress) {
  // `summarize` takes the stake and the jackpot setting from the options, so it needs a copy that
  // holds this row's lines and bet.
  Options one = options;
  one.lines = lines;
  one.bet = bet;
  const RunPlan plan{{lines, bet, options.sena, options.badLuck, options.math.math},
                     options.spins,
                     seed,
                     options.shares,
                     0,
                     options.shares};
  const RunResult run = runSimulation(plan, options.threads, onProgress);
  // A failed run is still summarized and returned, so the caller has to look at `failure` before
  // keeping the row, as `runSweep` does.
  failure = run.failure;
  const Summary s = summarize(one, seed, run);
  return {lines, bet, s.rtp, s.rtpCi95, s.rtpLongRun, s.hitFrequency, s.jackpotOn, s.spinsPerBonus};
}

SweepResult runSweep(const Options& options, std::uint64_t seed, const ProgressReport& onProgress) {
  SweepResult sweep;
  std::uint64_t before = 0;  // spins of the configurations already done, for the progress bar
  for (int lines = 1; lines <= engine::kMaxLines; ++lines) {
    for (int bet = 1; bet <= engine::kMaxBet; ++bet) {
      ProgressReport progress;
      // Shifts a run's own count by the spins already done: with 1,000,000 spins a run, 250,000
      // spins into the third run are reported as 2,250,000. Without a callback `progress` stays
      // empty, as calling an empty `onProgress` would throw.
      if (onProgress) progress = [&](std::uint64_t done) { onProgress(before + done); };
      std::string failure;
      SweepRow row = sweepRow(options, seed, lines, bet, failure, progress);
      if (!failure.empty()) {
        // The rows finished before the failure stay in the result, next to a message that names
        // the lines and bet that stopped it.
        sweep.failure = fmt::format("{} lines, bet {}: {}", lines, bet, failure);
        return sweep;
      }
      sweep.rows.push_back(std::move(row));
      // Advanced only after the run has returned, so the offset holds still while that run reports
      // its progress.
      before += options.spins;
    }
  }
  return sweep;
}

std::string sweepText(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows) {
  std::string out =
      fmt::format("{} spins per configuration, seed {} ({} shares), sena {}, bad luck {}\n", options.spins, seed,
                  options.shares, options.sena ? "on" : "off", options.badLuck ? "on" : "off");
  out += mathLine(options.math);
  out += "lines  bet    return %      95 % interval     long-run %   hit freq %   jackpot\n";
  for (const SweepRow& r : rows) {
    // The field widths match the heading above, so the two have to change together. Returns are
    // fractions in the rows and percentages in this table.
    out += fmt::format("{:5}{:5}{:12.3f}   {:8.3f} .. {:8.3f}{:12.3f}{:12.3f}   {}\n", r.lines, r.bet, 100 * r.rtp,
                       100 * r.rtpCi95[0], 100 * r.rtpCi95[1], 100 * r.rtpLongRun, 100 * r.hitFrequency,
                       r.jackpotOn ? "on" : "off");
  }
  return out;
}

std::string sweepJson(const Options& options, std::uint64_t seed, const std::vector<SweepRow>& rows) {
  Json report = {{"spins", options.spins},
                 {"seed", seed},
                 {"shares", options.shares},
                 {"sena", options.sena},
                 {"bad_luck", options.badLuck}};
  writeMath(report, options.math);
  // A reference into `report`, so the rows pushed below land in the report itself.
  Json& out = report["rows"] = Json::array();
  for (const SweepRow& r : rows) {
    // The JSON library reads a list of pairs that start with a string as an object, and the inner
    // list of two numbers as an array.
    out.push_back({{"lines", r.lines},
                   {"bet", r.bet},
                   {"rtp", r.rtp},
                   {"rtp_ci95", {r.rtpCi95[0], r.rtpCi95[1]}},
                   {"rtp_long_run", r.rtpLongRun},
                   {"hit_frequency", r.hitFrequency},
                   {"jackpot_on", r.jackpotOn}});
  }
  return jsonText(report);
}

std::string sweepCsv(const std::vector<SweepRow>& rows) {
  std::string out = "lines,bet,rtp,rtp_ci95_low,rtp_ci95_high,rtp_long_run,hit_frequency,jackpot_on\n";
  for (const SweepRow& r : rows) {
    // The fields follow the order of the header line. Plain `{}` writes a double in the shortest
    // form that reads back to the same value, so no precision is lost here, unlike in the text
    // table.
    out += fmt::format("{},{},{},{},{},{},{},{}\n", r.lines, r.bet, r.rtp, r.rtpCi95[0], r.rtpCi95[1], r.rtpLongRun,
                       r.hitFrequency, r.jackpotOn ? 1 : 0);
  }
  return out;
}

}  // namespace slotsim
