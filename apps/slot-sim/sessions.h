#pragma once
// --sessions: players who sit down with a credit, never top it up, and spin until the credit
// no longer covers the stake or they have played their longest session.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "options.h"
#include "simulation.h"

namespace slotsim {

struct SessionResult {
  std::uint64_t spins = 0;
  std::uint32_t finalCredit = 0;
};

// Plays one session on `slot`, whose credit, lines and bet are set; each spin's bonus round is
// played out before the next spin.
SessionResult playSession(engine::Slot& slot, std::uint64_t maxSpins);

// Session i plays on a fresh engine from SeededRandom::streamSeed(seed, i), so the results
// depend on the seed alone, never on the threads.
std::vector<SessionResult> runSessions(const MachineSettings& machine, const SessionSpec& spec, int threads,
                                       std::uint64_t seed, const ProgressReport& onProgress = {});

// The 5th, 25th, 50th, 75th and 95th percentiles, each the nearest rank.
using Percentiles = std::array<std::uint64_t, 5>;
inline constexpr std::array<int, 5> kPercents = {5, 25, 50, 75, 95};

struct LengthBin {
  std::uint64_t from = 0;  // spins, the bin holds [from, to)
  std::uint64_t to = 0;
  std::uint64_t sessions = 0;
};

struct SessionSummary {
  SessionSpec spec;
  int lines = 0;
  int bet = 0;
  std::uint64_t seed = 0;
  MathChoice math;
  int threads = 0;
  double seconds = 0.0;
  Percentiles length{};
  Percentiles finalCredit{};
  double meanLength = 0.0;
  double meanFinalCredit = 0.0;
  double shareAhead = 0.0;      // ended above their starting credit
  double shareBroke = 0.0;      // ended below the stake
  double shareAtLimit = 0.0;    // played their longest session
  std::vector<LengthBin> bins;  // session lengths up to the 99th percentile, for the chart
  std::uint64_t longer = 0;     // sessions past the last bin
};

SessionSummary summarizeSessions(const Options& options, std::uint64_t seed, std::vector<SessionResult> sessions);

std::string sessionsText(const SessionSummary& summary);
std::string sessionsJson(const SessionSummary& summary);

}  // namespace slotsim
