#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace slotsim {

struct Options {
  std::uint64_t spins = 1'000'000;
  int lines = 25;
  int bet = 6;
  int threads = 1;
  std::optional<std::uint64_t> seed;  // none: drawn at start and printed
  bool sena = false;
  bool badLuck = false;
  bool json = false;
};

// Either options to run with, or what to print and the exit code to leave with
// (0 after --help, 2 after a bad flag, whose one-line message is in `error`).
struct ParseOutcome {
  std::optional<Options> options;
  int exitCode = 0;
  std::string help;
  std::string error;
};

inline constexpr int kMaxThreads = 1024;

// `defaultThreads` is what --threads means when it is not given (the core count).
ParseOutcome parseOptions(int argc, const char* const* argv, int defaultThreads);

}  // namespace slotsim
