/*
 * Decides whether the figures in a shard file could have come from the run it names, and throws
 * ShardError at the first contradiction. checkRunRanges bounds the run's settings and belongs
 * first, since the stake and the largest line prize are multiplied from them without an overflow
 * check. checkShardFigures then holds each share against its own bookkeeping and the math tables,
 * and the shares' sums against the stated totals. checkReplay goes further and plays the start of
 * a share again from its seed, relying on the curve order that the figure checks establish.
 */
#include "shard_checks.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/slot.h"
#include "engine/slot_defs.h"
#include "options.h"
#include "platform/services/seeded_random.h"

namespace slotsim {
namespace {

using engine::kMaxBet;
using engine::kMaxLines;
using engine::kPayLines;

// Sums and products of figures read from a file: none may overflow.
std::int64_t sum(std::int64_t a, std::int64_t b) {
  std::int64_t total = 0;
  // The builtin reports overflow instead of wrapping, so a huge figure ends in an error and cannot
  // turn into a plausible sum.
  if (__builtin_add_overflow(a, b, &total)) throw ShardError("has figures that add up beyond 64 bits");
  return total;
}

std::int64_t product(std::int64_t a, std::int64_t b) {
  std::int64_t total = 0;
  if (__builtin_mul_overflow(a, b, &total)) throw ShardError("has figures that add up beyond 64 bits");
  return total;
}

// The tally counts in unsigned numbers and the statistics in signed ones; converting here lets the
// two be compared without a large count turning negative.
std::int64_t signedCount(std::uint64_t n) {
  if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw ShardError("has a count beyond 64 bits");
  return static_cast<std::int64_t>(n);
}

// The most the pay lines and column lines can pay on one spin, in credits.
std::int64_t largestLinePrize(const engine::MathTables& tables, int lines, int bet) {
  // An upper bound, not a likely win: every line is taken to win the best prize of its kind at
  // once. Lines up to kPayLines use the paytable, those beyond it the column prizes, so kPayLines
  // + 2 lines give kPayLines top row prizes plus two top column prizes, all times the bet.
  std::int64_t line = 0;
  for (const engine::PaytableRow& row : tables.paytable) line = std::max<std::int64_t>(line, row.prize);
  std::int64_t column = 0;
  for (const engine::ColumnPrize& col : tables.columns) column = std::max<std::int64_t>(column, col.prize);
  return bet * (std::min(lines, kPayLines) * line + std::max(lines - kPayLines, 0) * column);
}

// The arguments are evaluated before the call, so an overflow inside a compared product throws its
// own error first.
void require(bool holds, const std::string& what, std::uint64_t share) {
  if (!holds) throw ShardError(fmt::format("has impossible figures in share {}: {} (edited or damaged?)", share, what));
}

void checkShare(const RunIdentity& run, const ShareResult& share, const engine::MathTables& tables) {
  const engine::SlotStats& s = share.stats;
  const SpinTally& t = share.tally;
  const std::uint64_t at = share.index;
  const std::int64_t spins = signedCount(t.spins);
  const std::int64_t stake = std::int64_t{run.lines} * run.bet;

  require(s.hands == spins, "its statistics count other spins than its tally", at);
  require(s.creditIn == product(spins, stake), "the credits staked are not spins times the stake", at);
  // Bonus credits are kept per round, so they are added one by one to the four other sources.
  std::int64_t sources = sum(sum(sum(s.creditOutSlot, s.creditOutJackpot), s.creditOutSena), s.creditOutBadLuck);
  for (const std::int64_t bonus : s.creditOutBonus) sources = sum(sources, bonus);
  require(s.creditOut == sources, "the credits paid are not the sum of their sources", at);
  require(t.returned == s.creditOut, "the credits returned are not the credits paid", at);

  for (const std::int64_t count : {s.countJackpot[0], s.countJackpot[1], s.countJackpot[2], s.countSena,
                                   s.countBadLuck[0], s.countBadLuck[1], s.countBadLuck[2]}) {
    require(count <= spins, "a prize is counted more often than there were spins", at);
  }
  for (const std::int64_t count : s.countBonus) require(count <= spins, "more bonus rounds than spins", at);
  require(s.countBonus[2] <= s.countBonus[1], "more follow-on frog rounds than frog rounds", at);

  require(s.creditOutSlot <= product(spins, largestLinePrize(tables, run.lines, run.bet)),
          "the lines paid more than the pay table allows", at);
  // Only a lower bound can be checked, because a jackpot may have grown before it was won. The
  // table's minimum is divided by 100 to get credits, dropping any fraction: 12550 counts as 125,
  // so three such wins must have paid at least 375.
  std::int64_t jackpotMinimum = 0;
  for (std::size_t level = 0; level < s.countJackpot.size(); ++level)
    jackpotMinimum = sum(jackpotMinimum, product(s.countJackpot[level], tables.jackpotMinimum[level] / 100));
  require(s.creditOutJackpot >= jackpotMinimum, "the jackpots paid less than the jackpots won are worth", at);
  require(run.sena || (s.countSena == 0 && s.creditOutSena == 0), "sena prizes in a run without sena", at);
  // The sena prize is fixed and does not depend on the bet, whereas the bad-luck prizes below are
  // multiplied by it. Both can therefore be checked for equality.
  require(s.creditOutSena == product(s.countSena, std::int64_t{tables.sena.prize}), "the sena paid is not its prize",
          at);
  std::int64_t badLuck = 0;
  for (std::size_t tier = 0; tier < s.countBadLuck.size(); ++tier) {
    badLuck = sum(badLuck, product(s.countBadLuck[tier], std::int64_t{tables.badLuck.prize[tier]} * run.bet));
  }
  require((run.badLuck && run.lines == kMaxLines) || badLuck == 0, "bad-luck prizes where none can be won", at);
  require(s.creditOutBadLuck == badLuck, "the bad-luck prizes paid are not their table's", at);
  // Each spin adds its stake to each of the three pools, which lose at most what they pay (in hundredths).
  require(share.jackpotGrowth <= product(s.creditIn, 3) && share.jackpotGrowth >= -product(s.creditOutJackpot, 100),
          "the jackpots grew by more than the stakes allow", at);

  require(share.clampedSpins <= t.spins, "more clamped spins than spins", at);
  std::int64_t besideJackpots = 0;
  for (const std::int64_t credits : t.besideJackpot) {
    require(credits >= 0, "a jackpot's spins returned less than nothing besides it", at);
    besideJackpots = sum(besideJackpots, credits);
  }
  // Jackpot-winning spins are a subset of all spins, so their other winnings must fit into what
  // remains without the jackpots: with 900 returned and 500 of it from jackpots, at most 400.
  require(besideJackpots <= t.returned - s.creditOutJackpot && t.largestWithoutJackpot <= t.largest.credits,
          "the spins that won a jackpot returned more besides it than all spins did", at);

  std::int64_t bucketSpins = 0, bucketCredits = 0;
  for (std::size_t b = 0; b < t.buckets.size(); ++b) {
    const std::int64_t n = signedCount(t.buckets[b].spins);
    const std::int64_t credits = t.buckets[b].credits;
    bucketSpins = sum(bucketSpins, n);
    bucketCredits = sum(bucketCredits, credits);
    // Bucket 0 holds the spins that returned nothing; bucket b, those that returned more than
    // kBucketTops[b - 1] stakes and at most kBucketTops[b] (the last has no top but the credit's).
    if (b == 0) {
      require(credits == 0, "the spins that returned nothing returned credits", at);
      continue;
    }
    // Each win exceeds the lower bound by at least one credit, hence the extra n. With a stake of
    // 20 and bounds of 1 and 2 stakes, 3 spins must total between 63 and 120 credits. An empty
    // bucket gets 0 for both limits and must hold no credits.
    const std::int64_t least = sum(product(n, product(kBucketTops[b - 1], stake)), n);
    const std::int64_t most =
        product(n, b < kBucketTops.size() ? product(kBucketTops[b], stake) : std::numeric_limits<std::uint32_t>::max());
    require(credits >= least && credits <= most, fmt::format("win bucket {} holds wins outside its range", b), at);
  }
  require(bucketSpins == spins && bucketCredits == t.returned, "its win buckets do not add up to its spins", at);
  // The bucket sum has just been matched to the spins, so bucket 0 cannot exceed them and the
  // difference is not negative.
  require(signedCount(t.hits) == spins - signedCount(t.buckets[0].spins), "its hits are not its winning spins", at);
  require(t.largest.credits <= t.returned && (t.largest.credits > 0) == (t.hits > 0) && t.largest.spin <= t.spins,
          "its largest win is not one of its spins", at);
  // Comparisons with NaN are false, so this refuses NaN as well as infinity and negative values.
  require(t.returnedSquares >= 0 && t.returnedSquares < std::numeric_limits<double>::infinity(),
          "its spread is not a number", at);
  // Points must come in order of their spins, equal counts allowed, and none may exceed the
  // share's final figures.
  std::uint64_t previous = 0;
  for (const CurvePoint& point : share.curve) {
    require(point.spins >= previous && point.spins <= t.spins && point.returned <= t.returned &&
                point.returnedSquares >= 0 && point.returnedSquares <= t.returnedSquares,
            "its running estimate is not part of its spins", at);
    previous = point.spins;
  }
}

}  // namespace

// Both limits are inclusive. The shares are checked before the shards because they serve as the
// upper limit there.
void checkRunRanges(const RunIdentity& run) {
  const auto outside = [](const char* what, auto value, auto low, auto high) {
    if (value < low || value > high) {
      throw ShardError(fmt::format("has {} {} in its run, outside {} .. {}", value, what, low, high));
    }
  };
  outside("lines", run.lines, 1, kMaxLines);
  outside("bet", run.bet, 1, kMaxBet);
  outside("spins", run.spins, std::uint64_t{1}, kMaxSpins);
  outside("shares", run.shares, std::uint64_t{1}, kMaxShares);
  outside("shards", run.shardCount, std::uint64_t{1}, run.shares);
}

void checkReplay(const RunIdentity& run, const ShareResult& share, const engine::SlotMath& math) {
  // Searching backwards finds the longest recorded stretch within the replay limit: with points at
  // 1000, 2000 and 5000 spins and a limit of 3000, the one at 2000. A share without such a point
  // is not replayed.
  const auto point = std::find_if(share.curve.rbegin(), share.curve.rend(),
                                  [](const CurvePoint& p) { return p.spins > 0 && p.spins <= kReplaySpins; });
  if (point == share.curve.rend()) return;
  Progress progress;
  const ShareResult again =
      playShare({run.lines, run.bet, run.sena, run.badLuck, &math}, share.index,
                platform::SeededRandom::streamSeed(run.seed, share.index), point->spins, progress);
  // Both figures must match exactly, with no tolerance for the squares, since the replay starts
  // from the same stream seed and plays the same number of spins.
  if (again.tally.returned != point->returned || again.tally.returnedSquares != point->returnedSquares) {
    throw ShardError(fmt::format(
        "holds figures that its run does not play: the first {} spins of share {} return {} credits, not {} "
        "(another seed, lines, bet, sena or bad luck than the run's?)",
        point->spins, share.index, again.tally.returned, point->returned));
  }
}

void checkShardFigures(const ShardFile& shard, const engine::SlotMath& math) {
  ShardTotals sums;
  for (const ShareResult& share : shard.shares) {
    checkShare(shard.run, share, math.tables());
    const engine::SlotStats& s = share.stats;
    // Shares that each fit into 64 bits may not fit together, so these sums are checked for
    // overflow too.
    sums.spins = sum(sums.spins, s.hands);
    sums.staked = sum(sums.staked, s.creditIn);
    sums.paid = sum(sums.paid, s.creditOut);
    const std::array<std::int64_t, 4> sources = {s.creditOutSlot, s.creditOutJackpot, s.creditOutSena,
                                                 s.creditOutBadLuck};
    for (std::size_t i = 0; i < sources.size(); ++i) sums.paidBySource[i] = sum(sums.paidBySource[i], sources[i]);
    for (std::size_t b = 0; b < s.creditOutBonus.size(); ++b) {
      // Bonus rounds follow the four other sources, so round index b is stored at 4 + b. The
      // stated totals must use the same layout to compare equal.
      sums.paidBySource[sources.size() + b] = sum(sums.paidBySource[sources.size() + b], s.creditOutBonus[b]);
      sums.bonusCounts[b] = sum(sums.bonusCounts[b], s.countBonus[b]);
    }
    for (std::size_t j = 0; j < s.countJackpot.size(); ++j) {
      sums.jackpotCounts[j] = sum(sums.jackpotCounts[j], s.countJackpot[j]);
    }
  }
  if (!(sums == shard.totals))
    throw ShardError("states totals that are not the sum of its shares (edited or damaged?)");
}

}  // namespace slotsim
