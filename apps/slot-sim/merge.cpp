#include "merge.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "options.h"

namespace slotsim {
namespace {

std::string named(const std::string& file) { return fmt::format("'{}'", clipped(file)); }

std::string readWhole(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw MergeError(fmt::format("merge: {} is a folder", named(file)));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw MergeError(fmt::format("merge: cannot read {}: {}", named(file), std::strerror(errno)));
  std::ostringstream text;
  if (!(text << in.rdbuf()) && in.peek() != std::ifstream::traits_type::eof()) {
    throw MergeError(fmt::format("merge: cannot read {}", named(file)));
  }
  return std::move(text).str();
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
  if (a.mathSha256 != b.mathSha256) {
    const auto maths = [](const RunIdentity& run) {
      return run.mathFile.empty() ? std::string("the built-in maths")
                                  : fmt::format("the maths of {} (sha256 {})", run.mathFile, run.mathSha256);
    };
    return fmt::format("{}, not {}", maths(b), maths(a));
  }
  return std::nullopt;
}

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

}  // namespace

MergedRun mergeShardFiles(const std::vector<std::string>& files) {
  std::vector<ShardFile> shards;
  for (const std::string& file : files) {
    try {
      shards.push_back(readShardReport(readWhole(file)));
    } catch (const ShardError& e) {
      throw MergeError(fmt::format("merge: {} {}", named(file), e.what()));
    }
  }

  const RunIdentity& run = shards.front().run;
  std::vector<std::optional<std::size_t>> fileOfShard;
  for (std::size_t f = 0; f < shards.size(); ++f) {
    const RunIdentity& other = shards[f].run;
    if (const auto differs = difference(run, other)) {
      throw MergeError(fmt::format("merge: {} belongs to another run than {} ({})", named(files[f]),
                                   named(files.front()), *differs));
    }
    if (other.shard >= other.shardCount) {
      throw MergeError(fmt::format("merge: {} is shard {}, out of range for {} shards", named(files[f]), other.shard,
                                   other.shardCount));
    }
    fileOfShard.resize(other.shardCount);
    if (const auto& earlier = fileOfShard[other.shard]) {
      throw MergeError(fmt::format("merge: {} and {} are both shard {} of {}", named(files[*earlier]), named(files[f]),
                                   other.shard, other.shardCount));
    }
    fileOfShard[other.shard] = f;
    checkShares(files[f], shards[f]);
  }

  std::vector<std::uint64_t> missing;
  for (std::uint64_t k = 0; k < fileOfShard.size(); ++k) {
    if (!fileOfShard[k]) missing.push_back(k);
  }
  if (!missing.empty()) {
    constexpr std::size_t kNamed = 10;
    const std::vector<std::uint64_t> some(missing.begin(), missing.begin() + std::min(missing.size(), kNamed));
    throw MergeError(fmt::format("merge: {} {}{} of {} {} missing", missing.size() == 1 ? "shard" : "shards",
                                 fmt::join(some, ", "), missing.size() > kNamed ? ", ..." : "", run.shardCount,
                                 missing.size() == 1 ? "is" : "are"));
  }

  MergedRun merged;
  merged.run = run;
  std::vector<ShareResult> shares;
  double seconds = 0.0;
  for (const auto& f : fileOfShard) {
    ShardFile& shard = shards[*f];
    merged.threads += shard.threads;
    seconds = std::max(seconds, shard.seconds);
    std::move(shard.shares.begin(), shard.shares.end(), std::back_inserter(shares));
  }
  merged.result = combineShares(std::move(shares));
  merged.result.seconds = seconds;  // the longest shard's, as the shards ran side by side
  return merged;
}

}  // namespace slotsim
