/*
 * Renders a finished `Summary` as the plain text report, from what was run through returns, bonus
 * rounds, spread and win distribution to speed and engine statistics. `textReport` builds one
 * string from top to bottom and computes little beyond percentages, since the figures arrive
 * ready. Two things shape the output: whether the jackpots are in play, which decides the wording
 * and adds the long-run lines, and the optional figures, which are replaced by words where they
 * are empty.
 */
#include <fmt/format.h>

#include "reports.h"

namespace slotsim {
namespace {

// Indexed by bonus round from 0, so the order has to match both `bonusCounts` and the last six
// entries of `bySource`.
constexpr const char* kBonusNames[6] = {"sun pick", "frog", "frog follow-on", "jaguar", "roulette", "dice"};

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

std::string textReport(const Summary& s) {
  std::string out;
  // Ends each piece of text with a newline, so the format strings below carry none.
  auto line = [&out](std::string_view text) {
    out += text;
    out += '\n';
  };
  line(fmt::format("{} spins at {} lines, bet {} (stake {}), sena {}, bad luck {}, jackpot {}", s.spins, s.lines, s.bet,
                   s.lines * s.bet, onOff(s.sena), onOff(s.badLuck), onOff(s.jackpotOn)));
  line(fmt::format("return            {:8.3f} %   95 % CI {:.3f} .. {:.3f} %", 100 * s.rtp, 100 * s.rtpCi95[0],
                   100 * s.rtpCi95[1]));
  for (std::size_t i = 0; i < s.bySource.size(); ++i) {
    const SourceReturn& source = s.bySource[i];
    // The first four sources are no bonus rounds and show their key alone. From index 4 on the
    // round's name is added: index 5 gives "bonus2 frog".
    const std::string label = i >= 4 ? fmt::format("{} {}", source.key, kBonusNames[i - 4]) : std::string(source.key);
    line(fmt::format("  {:<22}{:8.3f} %", label, 100 * source.rtp));
  }
  line(fmt::format("staked {}, paid {}", s.staked, s.paid));
  // Built once because both branches start with it; only the remark about the jackpots after it
  // differs.
  const std::string longRun = fmt::format("long-run return   {:8.3f} %   95 % CI {:.3f} .. {:.3f} %",
                                          100 * s.rtpLongRun, 100 * s.rtpLongRunCi95[0], 100 * s.rtpLongRunCi95[1]);
  if (s.jackpotOn) {
    line(fmt::format("{}   (jackpot {:.3f} %: the {:.0f} credits the jackpots grew count too)", longRun,
                     100 * s.jackpotLongRun, s.jackpotGrowth));
  } else {
    line(fmt::format("{}   (the jackpots are not in play here)", longRun));
    // Where the jackpots cannot be won, their growth is left out of the long-run return, so it
    // gets a line of its own instead of vanishing from the report.
    line(
        fmt::format("to jackpots       {:8.3f} %   of the stakes ({:.0f} credits) fed jackpots this setting cannot win",
                    100 * s.jackpotUnwinnable, s.jackpotGrowth));
  }
  line("bonus rounds per 1000 spins");
  for (std::size_t k = 0; k < s.bonusPer1000.size(); ++k) {
    // A round that never came has no spacing, and reading the empty optional would be undefined,
    // so the word "none" takes its place.
    const std::string every = s.spinsPerBonus[k] ? fmt::format("one in {:.1f} spins", *s.spinsPerBonus[k]) : "none";
    line(fmt::format("  bonus{} {:<16}{:8.3f}   ({} rounds, {})", k + 1, kBonusNames[k], s.bonusPer1000[k],
                     s.bonusCounts[k], every));
  }
  line(fmt::format("jackpots won      level 1: {}, level 2: {}, level 3: {}", s.jackpotCounts[0], s.jackpotCounts[1],
                   s.jackpotCounts[2]));
  line(fmt::format("hit frequency     {:8.3f} %", 100 * s.hitFrequency));
  // Where the jackpots are on, the sizes a run pays grow with its length, and so do these.
  const std::string runLength = s.jackpotOn ? "   (jackpots at this run's sizes: grows with its length)" : "";
  line(fmt::format("sd of one spin    {:8.3f} stakes   volatility index (1.645 sd) {:.3f}{}", s.sdPerSpin,
                   s.volatilityIndex, runLength));
  if (s.jackpotOn) {
    // The conditional evaluates only the chosen side, so the optional is read only when it holds a
    // value. The summary has no long-run volatility index, so it is worked out here with the same
    // factor of 1.645.
    line(s.sdPerSpinLongRun
             ? fmt::format("  long run        {:8.3f} stakes   volatility index (1.645 sd) {:.3f}   (jackpots at their "
                           "long-run sizes)",
                           *s.sdPerSpinLongRun, 1.645 * *s.sdPerSpinLongRun)
             : std::string("  long run        unknown: a jackpot was never won, so its long-run size is not known"));
  }
  line("one spin's return   share of spins   share of return");
  for (const BucketShare& bucket : s.distribution) {
    // The order of the cases matters. From 0 to 0 is the bucket of spins that returned nothing,
    // printed "0"; a bucket from 2 to 5 prints "2-5x"; one from 100 with no top prints "above
    // 100x". An empty `to` does not compare equal to 0, so an open bucket cannot pass for the
    // first one.
    const std::string range = bucket.from == 0 && bucket.to == 0 ? "0"
                              : bucket.to                        ? fmt::format("{}-{}x", bucket.from, *bucket.to)
                                                                 : fmt::format("above {}x", bucket.from);
    line(fmt::format("  {:<16}{:12.4f} %{:15.4f} %", range, 100 * bucket.spinShare, 100 * bucket.returnShare));
  }
  line(fmt::format("largest win       {} credits ({:.1f} stakes): spin {} of share {}, seed {}", s.largestWin.credits,
                   s.largestWin.stakes, s.largestWin.spin, s.largestWin.share, s.largestWin.seed));
  if (s.jackpotOn) {
    // Empty under the same condition as the long-run spread, so the two lines are either both
    // known or both unknown.
    line(
        s.largestWinLongRun
            ? fmt::format("  long run        {:.1f} stakes, the jackpot won at its long-run size", *s.largestWinLongRun)
            : std::string("  long run        unknown: a jackpot was never won, so its long-run size is not known"));
  }
  // Printed even at zero, so a reader can tell that no prize was cut; the warning is added only
  // when some spin was clamped.
  line(fmt::format("clamped           {} spins ended with the credit or a jackpot at its 32-bit cap{}", s.clampedSpins,
                   s.clampedSpins > 0 ? ": prizes were lost and the figures above are short" : ""));
  line(fmt::format("speed             {:.0f} spins/s ({:.2f} s on {} thread{})", s.spinsPerSecond, s.seconds, s.threads,
                   s.threads == 1 ? "" : "s"));
  line(fmt::format("seed              {} ({} shares)", s.seed, s.shares));
  // Appended directly, since `line` would put a further newline after it.
  out += mathLine(s.math);
  line("engine statistics");
  for (const std::string& stat : engine::statsLines(s.stats)) line(fmt::format("  {}", stat));
  return out;
}

}  // namespace slotsim
