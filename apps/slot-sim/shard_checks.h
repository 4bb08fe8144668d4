#pragma once
// What `merge` checks in a shard report before believing it: the run's settings within their
// ranges, each share's figures within what the machine can pay and consistent with each other,
// and the shard's own totals equal to the sum of its shares.

#include "engine/math_model.h"
#include "shard_report.h"

namespace slotsim {

// Throw ShardError saying which figure cannot be right.
void checkRunRanges(const RunIdentity& run);
// `math` is the maths the shard says it was played on.
void checkShardFigures(const ShardFile& shard, const engine::SlotMath& math);

// Plays the first spins of `share` again, up to one of its curve points of at most
// `kReplaySpins` spins, and throws ShardError unless they return what the share says: a run
// whose files were all edited alike (another seed, lines, bet or feature) fails here.
inline constexpr std::uint64_t kReplaySpins = 1u << 18;
void checkReplay(const RunIdentity& run, const ShareResult& share, const engine::SlotMath& math);

}  // namespace slotsim
