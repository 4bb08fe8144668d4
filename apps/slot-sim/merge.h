#pragma once
// `slot-sim merge`: the shard reports of one cluster run, checked and added up in share order,
// so the whole run's figures come out as one machine would have reported them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "shard_report.h"
#include "simulation.h"

namespace slotsim {

struct MergedRun {
  RunIdentity run;  // `shard` is meaningless here
  int threads = 0;  // all shards'
  RunResult result;
};

// One line saying which file is wrong and how.
struct MergeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

MergedRun mergeShardFiles(const std::vector<std::string>& files);

// The shards of the run whose reports lie in `folder` (its *.json files) that have no whole
// report there, to run again. A file that is not a whole shard report (cut short, empty)
// stands for no shard and is named in `unreadable` with why. Throws MergeError when the
// folder cannot be read, holds no shard report at all, or holds reports of two runs.
struct MissingShards {
  std::vector<std::uint64_t> shards;
  std::vector<std::string> unreadable;  // "'FILE' is empty", one line each
};
MissingShards missingShardsIn(const std::string& folder);

}  // namespace slotsim
