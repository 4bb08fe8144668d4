#pragma once
// A shard's report: its own figures, what run it belongs to, and the raw results of its
// shares, from which `slot-sim merge` rebuilds the whole run exactly.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "share_runner.h"
#include "summary.h"

namespace slotsim {

// Everything that must agree between the shards of one run, and the shard's place in it.
struct RunIdentity {
  std::uint64_t seed = 0;
  std::uint64_t spins = 0;
  int lines = 0;
  int bet = 0;
  bool sena = false;
  bool badLuck = false;
  std::uint64_t shares = 0;
  std::uint64_t shardCount = 1;
  std::uint64_t shard = 0;
  std::string mathFile;    // empty: the built-in maths
  std::string mathSha256;  // the maths every shard must share
};

// The shares [first, end) that shard `shard` of `shardCount` plays.
std::uint64_t firstShareOf(std::uint64_t shares, std::uint64_t shardCount, std::uint64_t shard);

std::string shardReport(const Summary& part, const RunIdentity& run, std::span<const ShareResult> shares);

// The shard's own figures, as its report states them above its shares.
struct ShardTotals {
  std::int64_t spins = 0;
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  std::array<std::int64_t, 10> paidBySource{};  // lines, jackpot, sena, bad luck, bonus 1..6
  std::array<std::int64_t, 6> bonusCounts{};
  std::array<std::int64_t, 3> jackpotCounts{};

  bool operator==(const ShardTotals&) const = default;
};

struct ShardFile {
  RunIdentity run;
  ShardTotals totals;
  int threads = 0;
  double seconds = 0.0;
  std::vector<ShareResult> shares;
};

// A file that is not a whole shard report; the message says why, without the file's name.
struct ShardError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

ShardFile readShardReport(std::string_view text);

}  // namespace slotsim
