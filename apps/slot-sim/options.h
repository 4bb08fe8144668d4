#pragma once
// The simulator's command lines: a run (plain, one shard of a cluster run, a sweep or player
// sessions) and `slot-sim merge FILE...`.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/slot_defs.h"
#include "math_choice.h"

namespace slotsim {

// Part `index` (0 .. count - 1) of a run split over `count` machines.
struct ShardSpec {
  std::uint64_t index = 0;
  std::uint64_t count = 1;
};

struct SessionSpec {
  std::uint64_t count = 0;
  std::uint32_t credit = 0;
  std::uint64_t maxSpins = 0;
};

struct Options {
  std::uint64_t spins = 1'000'000;
  int lines = engine::kMaxLines;
  int bet = 6;
  int threads = 1;
  std::optional<std::uint64_t> seed;  // none: drawn at start and printed
  std::uint64_t shares = 0;           // 0 until parsed: then 4 per thread, or 64 per shard
  std::optional<ShardSpec> shard;
  bool sweep = false;
  // A sweep's configuration whose long-run return is wider than this either side of it is run
  // again with the spins that bring it within; none: every configuration plays --spins.
  std::optional<double> maxHalfWidth;
  std::optional<SessionSpec> sessions;
  bool sena = false;
  bool badLuck = false;
  bool json = false;
  bool csv = false;
  bool returnTable = false;  // the sweep as the game's return table source
  std::string plot;          // a .png or .svg file, or empty
  MathChoice math;           // the parser sets the file; the caller loads it
};

// `slot-sim math --dump FILE`.
struct MathOptions {
  std::string dump;
};

// `slot-sim tune`: the value of one field of a math file that brings the return to a target.
struct TuneOptions {
  std::string mathFile;
  double targetRtp = 0.0;
  std::string vary;                            // a JSON path such as paytable[4].prize
  std::optional<std::array<double, 2>> range;  // none: half to twice the file's value
  double tolerance = 0.002;                    // the widest 95 % interval of a step
  std::string out;                             // the tuned file, or empty
  int lines = engine::kMaxLines;
  int bet = 6;
  int threads = 1;
  std::uint64_t seed = 1;
  bool sena = false;
  bool badLuck = false;
};

// `slot-sim par`: the par sheet of a math file at one line count and bet.
struct ParCommand {
  std::string mathFile;  // empty: the built-in maths
  int lines = 25;
  int bet = 6;
  std::uint64_t spins = 10'000'000;
  std::uint64_t seed = 1;
  std::uint64_t shares = 64;
  int threads = 1;
  std::uint64_t sessions = 10'000;
  std::uint32_t credit = 0;  // 0: a hundred stakes
  bool sena = false;
  bool badLuck = false;
  bool json = false;
  std::string plot;
};

struct MergeOptions {
  std::vector<std::string> files;
  bool json = false;
  std::string plot;
  std::string missingIn;  // --missing DIR: list the shards absent from DIR instead of merging
};

// Either options to run with, or what to print and the exit code to leave with (0 after
// --help or --version, whose text is in `help`; 2 after a bad flag, whose one-line message is
// in `error`).
template <typename T>
struct Parsed {
  std::optional<T> options;
  int exitCode = 0;
  std::string help;
  std::string error;
};
using ParseOutcome = Parsed<Options>;

inline constexpr int kMaxThreads = 1024;
// About a day of spins on one machine of 15 cores at 8 M spins/s each; larger runs are
// cluster runs, whose shards each play a part of it.
inline constexpr std::uint64_t kMaxSpins = 10'000'000'000'000;
// Seeds stay exact in JSON readers that keep numbers as doubles.
inline constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;
inline constexpr std::uint64_t kMaxShares = 1'000'000;
inline constexpr std::uint64_t kMaxSessions = 10'000'000;
inline constexpr std::uint64_t kSharesPerShard = 64;

// `defaultThreads` is what --threads means when it is not given (the CPUs this process may use).
ParseOutcome parseOptions(int argc, const char* const* argv, int defaultThreads);

// The arguments after `math` and after `tune`.
Parsed<MathOptions> parseMathOptions(int argc, const char* const* argv);
Parsed<TuneOptions> parseTuneOptions(int argc, const char* const* argv, int defaultThreads);

// The arguments after `par`.
Parsed<ParCommand> parseParOptions(int argc, const char* const* argv, int defaultThreads);

// The arguments after `merge`.
Parsed<MergeOptions> parseMergeOptions(int argc, const char* const* argv);

// At most 80 characters of an argument, for one-line messages.
std::string clipped(const std::string& text);

}  // namespace slotsim
