#pragma once
// `slot-sim merge`: the shard reports of one cluster run, checked and added up in share order,
// so the whole run's figures come out as one machine would have reported them.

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

}  // namespace slotsim
