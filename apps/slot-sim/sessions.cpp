/*
 * Simulates many separate players and condenses their sessions into one report. runSessions hands
 * session numbers to threads in batches; each session gets its own machine and writes only its own
 * element of the result, so no lock is needed and the order is that of the numbers.
 * summarizeSessions reduces the results to means, shares, percentiles and a length histogram,
 * which sessionsText and sessionsJson print. The summary needs at least one session, because it
 * divides by their number and reads ranked elements.
 */
#include "sessions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bonus_autoplay.h"
#include "platform/services/seeded_random.h"
#include "simulated_machine.h"

namespace slotsim {
namespace {

constexpr std::uint64_t kSessionsPerTake = 64;
constexpr std::size_t kLengthBins = 40;

// Sorts the caller's vector in place, and summarizeSessions relies on that order afterwards. The
// rank is the count times the percentage over 100, rounded up: of 10 values the 25th percentile
// has rank (250 + 99) / 100 = 3, the element at index 2. The vector must not be empty.
template <typename Value>
Percentiles percentilesOf(std::vector<Value>& values) {
  std::sort(values.begin(), values.end());
  Percentiles p{};
  for (std::size_t i = 0; i < kPercents.size(); ++i) {
    const std::size_t rank = (values.size() * static_cast<std::size_t>(kPercents[i]) + 99) / 100;
    p[i] = values[std::max<std::size_t>(rank, 1) - 1];
  }
  return p;
}

std::string percentileText(const Percentiles& p) {
  return fmt::format("5 %: {}, 25 %: {}, median: {}, 75 %: {}, 95 %: {}", p[0], p[1], p[2], p[3], p[4]);
}

Json percentilesJson(const Percentiles& p) {
  Json out = Json::object();
  for (std::size_t i = 0; i < p.size(); ++i) out[i == 2 ? "median" : fmt::format("p{}", kPercents[i])] = p[i];
  return out;
}

}  // namespace

SessionResult playSession(engine::Slot& slot, std::uint64_t maxSpins) {
  SessionResult result;
  const std::uint32_t stake = slot.getBetPrice();
  // The credit is tested before each spin, once the last bonus round has been paid. A nonzero
  // result from play() also ends the session, and that spin is not counted.
  while (result.spins < maxSpins && slot.getCredit() >= stake) {
    if (slot.play() != 0) break;
    engine::playOutBonus(slot);
    ++result.spins;
  }
  result.finalCredit = slot.getCredit();
  return result;
}

std::vector<SessionResult> runSessions(const MachineSettings& machine, const SessionSpec& spec, int threads,
                                       std::uint64_t seed, const ProgressReport& onProgress) {
  std::vector<SessionResult> results(spec.count);
  std::atomic<std::uint64_t> next{0}, done{0};
  std::atomic<int> finished{0};
  {
    // Leaving the inner scope joins the threads, so the results are complete before they are
    // returned.
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        // fetch_add gives each batch to one thread. With 100 sessions the batches are 0..63 and
        // 64..99, the second cut short by min; a thread that draws 128 or more stops.
        for (std::uint64_t first = next.fetch_add(kSessionsPerTake); first < spec.count;
             first = next.fetch_add(kSessionsPerTake)) {
          const std::uint64_t end = std::min(spec.count, first + kSessionsPerTake);
          for (std::uint64_t i = first; i < end; ++i) {
            SimulatedMachine player(machine, platform::SeededRandom::streamSeed(seed, i));
            player.slot().debugCredit(spec.credit);
            results[i] = playSession(player.slot(), spec.maxSpins);
          }
          done.fetch_add(end - first, std::memory_order_relaxed);
        }
        finished.fetch_add(1, std::memory_order_release);
      });
    }
    // The callback runs on the calling thread, about every 100 ms while workers remain. Without
    // one, the caller goes straight to the join.
    if (onProgress) {
      while (finished.load(std::memory_order_acquire) < threads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        onProgress(done.load(std::memory_order_relaxed));
      }
    }
  }
  return results;
}

SessionSummary summarizeSessions(const Options& options, std::uint64_t seed, std::vector<SessionResult> sessions) {
  SessionSummary s;
  s.spec = *options.sessions;
  s.lines = options.lines;
  s.bet = options.bet;
  s.seed = seed;
  s.math = options.math;
  s.threads = options.threads;
  const auto n = static_cast<double>(sessions.size());
  const std::uint64_t stake = static_cast<std::uint64_t>(options.lines) * static_cast<std::uint64_t>(options.bet);
  std::vector<std::uint64_t> lengths, finals;
  lengths.reserve(sessions.size());
  finals.reserve(sessions.size());
  double lengthSum = 0, finalSum = 0, ahead = 0, broke = 0, atLimit = 0;
  for (const SessionResult& r : sessions) {
    lengths.push_back(r.spins);
    finals.push_back(r.finalCredit);
    lengthSum += static_cast<double>(r.spins);
    finalSum += r.finalCredit;
    // Each comparison adds 0 or 1. The shares can overlap: a player whose last allowed spin leaves
    // less than the stake counts as both broke and at the limit.
    ahead += r.finalCredit > s.spec.credit;
    broke += r.finalCredit < stake;
    atLimit += r.spins == s.spec.maxSpins;
  }
  s.meanLength = lengthSum / n;
  s.meanFinalCredit = finalSum / n;
  s.shareAhead = ahead / n;
  s.shareBroke = broke / n;
  s.shareAtLimit = atLimit / n;
  s.length = percentilesOf(lengths);
  s.finalCredit = percentilesOf(finals);

  // Even bins up to the 99th percentile: the few longest sessions would squeeze the rest into
  // one bar. They are counted apart.
  const std::uint64_t top = lengths[(lengths.size() * 99 + 99) / 100 - 1];
  // Rounding up keeps the bins to 40 at most. A top of 100 gives a width of 140 / 40 = 3 and 34
  // bins, the last being [99, 102).
  const std::uint64_t width = std::max<std::uint64_t>(1, (top + kLengthBins) / kLengthBins);
  for (std::uint64_t from = 0; from <= top; from += width) s.bins.push_back({from, from + width, 0});
  for (const std::uint64_t length : lengths) {
    // The last bin can reach past the 99th percentile: with a top of 100, a length of 101 still
    // falls into bin 101 / 3 = 33, and only 102 or more counts as longer.
    if (length < s.bins.back().to) {
      ++s.bins[length / width].sessions;
    } else {
      ++s.longer;
    }
  }
  return s;
}

std::string sessionsText(const SessionSummary& s) {
  std::string out;
  out += fmt::format("{} sessions at {} lines, bet {} (stake {}), each from {} credits, at most {} spins\n",
                     s.spec.count, s.lines, s.bet, s.lines * s.bet, s.spec.credit, s.spec.maxSpins);
  out += fmt::format("session length    mean {:.1f} spins; {}\n", s.meanLength, percentileText(s.length));
  out += fmt::format("final credit      mean {:.1f}; {}\n", s.meanFinalCredit, percentileText(s.finalCredit));
  out += fmt::format("ended ahead       {:8.3f} % of sessions (above {} credits)\n", 100 * s.shareAhead, s.spec.credit);
  out += fmt::format("ended broke       {:8.3f} % (credit below the stake)\n", 100 * s.shareBroke);
  out += fmt::format("reached the limit {:8.3f} % ({} spins)\n", 100 * s.shareAtLimit, s.spec.maxSpins);
  out += fmt::format("seed              {}\n", s.seed);
  out += mathLine(s.math);
  return out;
}

std::string sessionsJson(const SessionSummary& s) {
  Json report = {{"sessions", s.spec.count}, {"credit", s.spec.credit}, {"max_spins", s.spec.maxSpins},
                 {"lines", s.lines},         {"bet", s.bet},           {"seed", s.seed},
                 {"threads", s.threads}};
  writeMath(report, s.math);
  report["mean_length"] = s.meanLength;
  report["mean_final_credit"] = s.meanFinalCredit;
  report["length"] = percentilesJson(s.length);
  report["final_credit"] = percentilesJson(s.finalCredit);
  report["share_ahead"] = s.shareAhead;
  report["share_broke"] = s.shareBroke;
  report["share_at_limit"] = s.shareAtLimit;
  Json& bins = report["length_bins"] = Json::array();
  for (const LengthBin& bin : s.bins) bins.push_back({bin.from, bin.to, bin.sessions});
  report["longer_than_bins"] = s.longer;
  return jsonText(report);
}

}  // namespace slotsim
