/*
 * Searches for the value of one numeric field in a math file at which the simulated long-run
 * return meets a target. `tune` has a `Tuner` load the file, plays both ends of a range, raises
 * the spin count until the intervals are narrow enough, and then closes in on the target by
 * interpolating between the ends. A trial value goes through `Tuner::play`, which edits a copy of
 * the document, parses it as a math file, simulates and summarizes. The steps are recorded in the
 * outcome, and the one nearest the target becomes the result.
 */
#include "tune.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/math_file.h"
#include "platform/services/input_file.h"
#include "simulation.h"
#include "summary.h"

namespace slotsim {
namespace {

using Json = nlohmann::ordered_json;

// The search starts on the first count, and a step never plays more than the second. The step
// limit covers the search inside the bracket, not the plays of its two ends.
constexpr std::uint64_t kFirstSpins = 1'000'000;
constexpr std::uint64_t kMostSpins = 10'000'000'000;
constexpr int kMostSteps = 40;

// "paytable[4].prize" as the pointer "/paytable/4/prize".
Json::json_pointer pointerOf(const std::string& path) {
  std::string pointer;
  std::string part;
  // Skips empty parts, which arise where two separators meet, as in the "]." of "[4].prize";
  // otherwise the pointer would hold an empty key.
  const auto flush = [&] {
    if (!part.empty()) pointer += "/" + part;
    part.clear();
  };
  for (const char c : path) {
    if (c == '.' || c == '[' || c == ']') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return Json::json_pointer(pointer);
}

// Holds the parsed math file and the place of the varied field in it. It keeps a reference to the
// options, so they must outlive it. The document is not changed after construction, so each trial
// starts from the file's own content.
class Tuner {
 public:
  explicit Tuner(const TuneOptions& options) : options_(options) {
    engine::loadMathFile(options.mathFile);  // every fault of the file itself, named as --math names it
    try {
      document_ = engine::parseJsonText<Json>(platform::readInputFile(options.mathFile));
    } catch (const std::runtime_error& e) {  // the file changed since it was checked
      throw engine::MathFileError(fmt::format("{}: {}", options.mathFile, e.what()));
    }
    pointer_ = pointerOf(options.vary);
    // `contains` is asked first because `at` throws the JSON library's own error for a missing
    // path, where the caller expects a `MathFileError`.
    if (!document_.contains(pointer_) || !document_.at(pointer_).is_number()) {
      throw engine::MathFileError(fmt::format("--vary: {} names no number in {}", options.vary, options.mathFile));
    }
    // Decides for the whole search whether trial values are kept to whole numbers.
    whole_ = document_.at(pointer_).is_number_integer();
  }

  bool whole() const { return whole_; }
  double fileValue() const { return document_.at(pointer_).get<double>(); }

  // The file with the field set to `value`, read back as the engine reads a math file.
  engine::MathTables tablesWith(double value) const {
    Json edited = document_;
    if (whole_) {
      // Written back as an integer so that the field keeps its JSON type. The cast cuts off any
      // fraction, so callers pass whole values here.
      edited.at(pointer_) = static_cast<std::int64_t>(value);
    } else {
      edited.at(pointer_) = value;
    }
    try {
      return engine::parseMathJson(edited.dump());
    } catch (const engine::MathFileError& e) {
      // Adds the field and the trial value to the message, since a value inside the range may
      // still break a rule of the math file.
      throw engine::MathFileError(fmt::format("--vary: {} = {}: {}", options_.vary, valueText(value), e.what()));
    }
  }

  TuneStep play(double value, std::uint64_t spins) const {
    // `machine` and `asRun` only point to this object, so it has to live until `summarize` is
    // done.
    const engine::SlotMath math(tablesWith(value));
    const MachineSettings machine{options_.lines, options_.bet, options_.sena, options_.badLuck, &math};
    const RunResult run = runSimulation(machine, spins, options_.threads, options_.seed);
    // Lines, bet and math are what the figures read below depend on, so the other options can keep
    // their defaults.
    Options asRun;
    asRun.lines = options_.lines;
    asRun.bet = options_.bet;
    asRun.threads = options_.threads;
    asRun.math.math = &math;
    const Summary s = summarize(asRun, options_.seed, run);
    // The interval is the return's; the jackpots' growth only shifts it.
    const double shift = s.rtpLongRun - s.rtp;
    return {value, spins, s.rtpLongRun, {s.rtpCi95[0] + shift, s.rtpCi95[1] + shift}};
  }

  std::string valueText(double value) const { return whole_ ? fmt::format("{}", value) : fmt::format("{:.6g}", value); }

 private:
  const TuneOptions& options_;
  Json document_;
  Json::json_pointer pointer_;
  bool whole_ = false;
};

double widthOf(const TuneStep& step) { return step.ci95[1] - step.ci95[0]; }

}  // namespace

TuneOutcome tune(const TuneOptions& options, const std::function<void(const TuneStep&)>& onStep) {
  const Tuner tuner(options);
  std::array<double, 2> range{};
  if (options.range) {
    range = *options.range;
  } else {
    const double v = tuner.fileValue();
    if (v == 0) throw engine::MathFileError(fmt::format("--vary: {} is 0 in the file: give --range", options.vary));
    // Half to double the file's value. The min and max put the ends in order for negative values
    // too: 100 gives 50 .. 200, and -4 gives -8 .. -2. Zero would give an empty range, hence the
    // error above.
    range = {std::min(v / 2, v * 2), std::max(v / 2, v * 2)};
  }
  if (tuner.whole()) {
    // Rounds inwards so that both ends stay inside the range: 1.5 .. 4.7 becomes 2 .. 4.
    range = {std::ceil(range[0]), std::floor(range[1])};
    if (range[0] >= range[1]) throw engine::MathFileError("--range: holds fewer than two whole numbers");
  }

  TuneOutcome outcome;
  const auto step = [&](double value, std::uint64_t spins) {
    TuneStep s = tuner.play(value, spins);
    outcome.steps.push_back(s);
    if (onStep) onStep(s);
    return s;
  };

  // Both ends, on enough spins that an interval is narrower than the tolerance; the spins
  // needed grow with the square of the width.
  std::uint64_t spins = kFirstSpins;
  TuneStep low = step(range[0], spins), high = step(range[1], spins);
  while (std::max(widthOf(low), widthOf(high)) >= options.tolerance && spins < kMostSpins) {
    const double ratio = std::max(widthOf(low), widthOf(high)) / options.tolerance;
    // An interval twice as wide as the tolerance needs four times the spins, and a fifth is added
    // to spare: 1,000,000 become about 4,800,000. At the cap the search goes on even if the
    // intervals are still too wide.
    spins = std::min(kMostSpins, static_cast<std::uint64_t>(static_cast<double>(spins) * ratio * ratio * 1.2) + 1);
    low = step(range[0], spins);
    high = step(range[1], spins);
  }

  const double target = options.targetRtp;
  // The return may fall as the value rises, so the bounds are ordered by return and not by the
  // ends of the range.
  const auto [lowest, highest] = std::minmax(low.rtp, high.rtp);
  if (target < lowest || target > highest) {
    outcome.failure =
        fmt::format("the target {:.5f} is out of reach in {} .. {}: the return runs from {:.5f} to {:.5f}", target,
                    tuner.valueText(range[0]), tuner.valueText(range[1]), low.rtp, high.rtp);
    return outcome;
  }

  // Regula falsi with the Illinois rule, on a bracket whose ends lie either side of the target.
  TuneStep a = low, b = high;
  double fa = a.rtp - target, fb = b.rtp - target;
  // Which end the last step left in place: 1 for `b`, -1 for `a`, 0 before the first step.
  int keptSide = 0;
  TuneStep best = std::abs(fa) <= std::abs(fb) ? a : b;
  for (int n = 0; n < kMostSteps && std::abs(best.rtp - target) > options.tolerance / 2; ++n) {
    // No whole number lies between neighbours. This also keeps the lower bound of the clamp below
    // from exceeding its upper one.
    if (tuner.whole() && b.value - a.value <= 1) break;
    // Where the straight line through both ends meets the target: 100 at -0.02 and 200 at +0.03
    // give 100 + 0.02 * 100 / 0.05 = 140. Equal errors would divide by zero, so they take the
    // middle.
    double x = fa == fb ? (a.value + b.value) / 2 : a.value - fa * (b.value - a.value) / (fb - fa);
    if (tuner.whole()) x = std::clamp(std::round(x), a.value + 1, b.value - 1);
    // Rounding can put the point on an end or outside the bracket, which would not narrow it; the
    // middle does.
    if (!tuner.whole() && (x <= a.value || x >= b.value)) x = (a.value + b.value) / 2;
    const TuneStep s = step(x, spins);
    if (std::abs(s.rtp - target) < std::abs(best.rtp - target)) best = s;
    const double fx = s.rtp - target;
    // The new step replaces the end whose error has the same sign, so the target stays between the
    // two. If the other end is kept twice running, its error is halved, which pulls the next point
    // towards it; otherwise one end could stay put while the other creeps along.
    if ((fx < 0) == (fa < 0)) {
      a = s;
      fa = fx;
      if (keptSide == 1) fb /= 2;
      keptSide = 1;
    } else {
      b = s;
      fb = fx;
      if (keptSide == -1) fa /= 2;
      keptSide = -1;
    }
  }
  outcome.result = best;
  // Judged by the distance of the return alone; the width of its interval plays no part.
  outcome.withinTolerance = std::abs(best.rtp - target) <= options.tolerance / 2;
  outcome.tunedJson = engine::mathJson(tuner.tablesWith(best.value));
  return outcome;
}

std::string stepLine(const TuneOptions& options, std::size_t index, const TuneStep& step) {
  // The value is formatted on its own first, so that the finished text can be padded to a column.
  return fmt::format("step {:2}  {} = {:<12} return {:.5f}   95 % {:.5f} .. {:.5f}   {} spins\n", index, options.vary,
                     fmt::format("{:.6g}", step.value), step.rtp, step.ci95[0], step.ci95[1], step.spins);
}

std::string outcomeText(const TuneOptions& options, const TuneOutcome& outcome) {
  // Without a result there is a failure message, and that is all there is to print.
  if (!outcome.result) return outcome.failure + "\n";
  const TuneStep& r = *outcome.result;
  std::string text = fmt::format("result   {} = {:.6g}: long-run return {:.5f}, 95 % interval {:.5f} .. {:.5f}\n",
                                 options.vary, r.value, r.rtp, r.ci95[0], r.ci95[1]);
  if (!outcome.withinTolerance) {
    text += fmt::format("         the nearest value found: the return is {:.5f} from the target {:.5f}\n",
                        std::abs(r.rtp - options.targetRtp), options.targetRtp);
  }
  return text;
}

}  // namespace slotsim
