/*
 * Checks the shard reports of one run and joins them into a single result, or lists the shards
 * that still lack a report. Both ways read each file, check its ranges and compare its run with
 * that of the first report. The merge then goes on to check figures, shard numbers, shares, one
 * replayed share and 64-bit sums, and only after that combines anything. It stops at the first
 * fault with a MergeError, while the listing notes malformed reports and goes on.
 */
#include "merge.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/math_file.h"
#include "options.h"
#include "platform/services/input_file.h"
#include "shard_checks.h"

namespace slotsim {
namespace {

std::string named(const std::string& file) { return fmt::format("'{}'", clipped(file)); }

// Puts the quoted file name before the read error and rethrows it as a MergeError, the one type
// callers have to catch for it.
std::string readWhole(const std::string& file) {
  try {
    return platform::readInputFile(file);
  } catch (const platform::InputFileError& e) {
    throw MergeError(fmt::format("merge: {} {}", named(file), e.what()));
  }
}

// The first field in which two shards' runs differ, as "seed 5, not 4".
std::optional<std::string> difference(const RunIdentity& a, const RunIdentity& b) {
  const auto onOff = [](bool on) { return on ? "on" : "off"; };
  if (a.seed != b.seed) return fmt::format("seed {}, not {}", b.seed, a.seed);
  if (a.spins != b.spins) return fmt::format("{} spins, not {}", b.spins, a.spins);
  if (a.lines != b.lines) return fmt::format("{} lines, not {}", b.lines, a.lines);
  if (a.bet != b.bet) return fmt::format("bet {}, not {}", b.bet, a.bet);
  if (a.sena != b.sena) return fmt::format("sena {}, not {}", onOff(b.sena), onOff(a.sena));
  if (a.badLuck != b.badLuck) return fmt::format("bad luck {}, not {}", onOff(b.badLuck), onOff(a.badLuck));
  if (a.shares != b.shares) return fmt::format("{} shares, not {}", b.shares, a.shares);
  if (a.shardCount != b.shardCount) return fmt::format("{} shards, not {}", b.shardCount, a.shardCount);
  // Only the digest counts: shards that read the same bytes under different paths still belong
  // together.
  if (a.mathSha256 != b.mathSha256) {
    const auto maths = [](const RunIdentity& run) {
      return run.mathFile.empty() ? std::string("the built-in maths")
                                  : fmt::format("the maths of {} (sha256 {})", run.mathFile, run.mathSha256);
    };
    return fmt::format("{}, not {}", maths(b), maths(a));
  }
  return std::nullopt;
}

// The shares must be exactly those of the shard, in order, each with its due number of spins. If
// the shard's range is 4 up to 8, four entries are needed and entry 2 must have index 6. The shard
// number must already be known to be in range.
void checkShares(const std::string& file, const ShardFile& shard) {
  const RunIdentity& run = shard.run;
  const std::uint64_t first = firstShareOf(run.shares, run.shardCount, run.shard);
  const std::uint64_t end = firstShareOf(run.shares, run.shardCount, run.shard + 1);
  bool whole = shard.shares.size() == end - first;
  for (std::size_t i = 0; whole && i < shard.shares.size(); ++i) {
    const ShareResult& share = shard.shares[i];
    whole = share.index == first + i && share.tally.spins == shareOf(run.spins, run.shares, share.index);
  }
  if (!whole) {
    throw MergeError(fmt::format("merge: {} does not hold the shares of shard {} of {} (edited or damaged?)",
                                 named(file), run.shard, run.shardCount));
  }
}

// "merge: shards 0, 2 of 3 are missing", naming the first ten shards of `count` not in `given`.
std::string missingShards(std::vector<std::uint64_t> given, std::uint64_t count) {
  constexpr std::size_t kNamed = 10;
  std::sort(given.begin(), given.end());
  given.erase(std::unique(given.begin(), given.end()), given.end());
  // Cannot wrap below zero, as both callers pass fewer shards than `count`.
  const std::uint64_t missing = count - given.size();
  std::vector<std::uint64_t> some;
  auto next = given.begin();
  // Each step either passes a given shard or names a missing one, so the loop ends after at most
  // ten steps more than there are given shards, however large `count` is.
  for (std::uint64_t k = 0; k < count && some.size() < kNamed; ++k) {
    if (next != given.end() && *next == k) {
      ++next;
    } else {
      some.push_back(k);
    }
  }
  return fmt::format("merge: {} {}{} of {} {} missing", missing == 1 ? "shard" : "shards", fmt::join(some, ", "),
                     missing > kNamed ? ", ..." : "", count, missing == 1 ? "is" : "are");
}

// The maths the shards were played on: the built-in ones, or their math file, which must
// still hold what it held then, since the figures are checked against its tables.
struct RunMaths {
  // Keeps a loaded file's maths alive for as long as `math` is used; null for the built-in ones,
  // which need no owner here.
  std::shared_ptr<const engine::SlotMath> owned;
  const engine::SlotMath* math = nullptr;
};

RunMaths runMaths(const RunIdentity& run) {
  if (run.mathFile.empty()) return {nullptr, &engine::SlotMath::builtIn()};
  engine::LoadedMath loaded;
  try {
    loaded = engine::loadMathFile(run.mathFile);
  } catch (const engine::MathFileError& e) {
    throw MergeError(fmt::format("merge: the shards were played on the math file {}, needed to check them: {}",
                                 named(run.mathFile), e.what()));
  }
  // Compared before the tables are used, so a changed file is reported as such and not as wrong
  // figures in a shard.
  if (loaded.sha256 != run.mathSha256) {
    throw MergeError(fmt::format("merge: the math file {} has changed since the shards were played (sha256 {}, not {})",
                                 named(run.mathFile), loaded.sha256, run.mathSha256));
  }
  return {loaded.math, loaded.math.get()};
}

}  // namespace

// Needs at least one file, as the first one's run is what the others are held against. The files
// may come in any order.
MergedRun mergeShardFiles(const std::vector<std::string>& files) {
  std::vector<ShardFile> shards;
  for (const std::string& file : files) {
    try {
      shards.push_back(readShardReport(readWhole(file)));
      checkRunRanges(shards.back().run);
    } catch (const ShardError& e) {
      throw MergeError(fmt::format("merge: {} {}", named(file), e.what()));
    }
  }

  // Taken only once `shards` has stopped growing: a later push_back could move the elements and
  // leave this reference dangling.
  const RunIdentity& run = shards.front().run;
  for (std::size_t f = 0; f < shards.size(); ++f) {
    if (const auto differs = difference(run, shards[f].run)) {
      throw MergeError(fmt::format("merge: {} belongs to another run than {} ({})", named(files[f]),
                                   named(files.front()), *differs));
    }
  }
  // Loaded once for all files, which is right only because they have just been found to agree on
  // the digest.
  const RunMaths maths = runMaths(run);
  for (std::size_t f = 0; f < shards.size(); ++f) {
    try {
      checkShardFigures(shards[f], *maths.math);
    } catch (const ShardError& e) {
      throw MergeError(fmt::format("merge: {} {}", named(files[f]), e.what()));
    }
  }
  // Fewer files than shards: some are missing, whatever the files hold, and nothing the size
  // of the shard count is allocated to find out which.
  if (run.shardCount > shards.size()) {
    std::vector<std::uint64_t> given;
    for (const ShardFile& shard : shards) given.push_back(shard.run.shard);
    throw MergeError(missingShards(given, run.shardCount));
  }
  std::vector<std::optional<std::size_t>> fileOfShard;
  for (std::size_t f = 0; f < shards.size(); ++f) {
    const RunIdentity& other = shards[f].run;
    if (other.shard >= other.shardCount) {
      throw MergeError(fmt::format("merge: {} is shard {}, out of range for {} shards", named(files[f]), other.shard,
                                   other.shardCount));
    }
    // The runs agree on the shard count, so only the first pass changes the size. There are at
    // least as many files as shards here, which keeps the count small.
    fileOfShard.resize(other.shardCount);
    if (const auto& earlier = fileOfShard[other.shard]) {
      throw MergeError(fmt::format("merge: {} and {} are both shard {} of {}", named(files[*earlier]), named(files[f]),
                                   other.shard, other.shardCount));
    }
    fileOfShard[other.shard] = f;
    checkShares(files[f], shards[f]);
  }

  std::vector<std::uint64_t> given;
  for (std::uint64_t k = 0; k < fileOfShard.size(); ++k) {
    if (fileOfShard[k]) given.push_back(k);
  }
  if (given.size() < run.shardCount) throw MergeError(missingShards(given, run.shardCount));

  // One share replayed for the whole run: the files agree on the run, so one share tells
  // whether they all name the run that was played.
  const ShardFile& last = shards[*fileOfShard.back()];
  try {
    checkReplay(run, last.shares.back(), *maths.math);
  } catch (const ShardError& e) {
    throw MergeError(fmt::format("merge: {} {}", named(files[*fileOfShard.back()]), e.what()));
  }

  // Each file's figures are bounded; the whole run's must fit too before they are added up.
  engine::SlotStats total;
  // `growth` and `total` serve only to detect an overflow; the sums that are reported come from
  // combineShares.
  std::int64_t growth = 0;
  for (const ShardFile& shard : shards) {
    for (const ShareResult& share : shard.shares) {
      if (!total.tryAdd(share.stats) || __builtin_add_overflow(growth, share.jackpotGrowth, &growth))
        throw MergeError("merge: the shards' figures add up beyond 64 bits (edited or damaged?)");
    }
  }

  MergedRun merged;
  merged.run = run;
  std::vector<ShareResult> shares;
  double seconds = 0.0;
  // Goes by shard number, not by the order of the files, so the shares line up by index. Files
  // holding shards 2, 0 and 1 give fileOfShard {1, 2, 0}, and the second file's shares come first.
  for (const auto& f : fileOfShard) {
    ShardFile& shard = shards[*f];
    merged.threads += shard.threads;
    seconds = std::max(seconds, shard.seconds);
    // Empties the shard's shares, so nothing after this may read them from `shards`.
    std::move(shard.shares.begin(), shard.shares.end(), std::back_inserter(shares));
  }
  merged.result = combineShares(std::move(shares));
  merged.result.seconds = seconds;  // the longest shard's, as the shards ran side by side
  return merged;
}

MissingShards missingShardsIn(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) throw MergeError(fmt::format("merge: cannot read the folder {}: {}", named(folder), ec.message()));
  // A folder is listed in no set order; sorting fixes which report the others are compared with
  // and the order of `unreadable`.
  std::sort(files.begin(), files.end());

  MissingShards missing;
  std::optional<RunIdentity> run;
  std::string firstFile;
  std::vector<std::uint64_t> given;
  for (const std::filesystem::path& path : files) {
    const std::string file = path.string();
    ShardFile shard;
    try {
      shard = readShardReport(readWhole(file));
      checkRunRanges(shard.run);
      // Caught just below, so a report with an impossible shard number is passed over like a
      // damaged one.
      if (shard.run.shard >= shard.run.shardCount) throw ShardError("is a shard out of range of its run");
    } catch (const ShardError& e) {
      missing.unreadable.push_back(fmt::format("{} {}", named(file), e.what()));
      continue;
    }
    if (!run) {
      run = shard.run;
      firstFile = file;
    } else if (const auto differs = difference(*run, shard.run)) {
      throw MergeError(
          fmt::format("merge: {} belongs to another run than {} ({})", named(file), named(firstFile), *differs));
    }
    given.push_back(shard.run.shard);
  }
  if (!run) throw MergeError(fmt::format("merge: {} holds no shard report", named(folder)));
  std::sort(given.begin(), given.end());
  // Walks the shard numbers and the sorted reports together; two reports of one shard do no harm
  // here. For 5 shards and reports {0, 2, 2}, `next` steps past both 2s when k is 3, and the
  // missing ones are 1, 3 and 4.
  for (std::uint64_t k = 0, next = 0; k < run->shardCount; ++k) {
    while (next < given.size() && given[next] < k) ++next;
    if (next == given.size() || given[next] != k) missing.shards.push_back(k);
  }
  return missing;
}

}  // namespace slotsim
