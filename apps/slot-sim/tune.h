#pragma once
// `slot-sim tune`: the value of one numeric field of a math file that brings the long-run
// return to a target. Every step plays the same seed and spins (common random numbers), so
// the difference between two steps is the field's doing, not the draws'.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace slotsim {

struct TuneStep {
  double value = 0.0;
  std::uint64_t spins = 0;
  double rtp = 0.0;  // long run: the jackpots' growth counts
  std::array<double, 2> ci95{};
};

struct TuneOutcome {
  std::vector<TuneStep> steps;
  std::optional<TuneStep> result;  // the step nearest the target; none when it is out of reach
  bool withinTolerance = false;    // the result is within half the tolerance of the target
  std::string tunedJson;           // the math file with the result's value
  std::string failure;             // why there is no result
};

// Throws engine::MathFileError for a file that cannot be played, a path that names no number,
// and a value in the range that the file cannot hold.
TuneOutcome tune(const TuneOptions& options, const std::function<void(const TuneStep&)>& onStep = {});

// The text the command prints for a step and for the outcome.
std::string stepLine(const TuneOptions& options, std::size_t index, const TuneStep& step);
std::string outcomeText(const TuneOptions& options, const TuneOutcome& outcome);

}  // namespace slotsim
