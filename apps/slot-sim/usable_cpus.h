#pragma once
// How many CPUs this process may use: the CPUs of its affinity mask (taskset, a Slurm task,
// a cpuset), capped by the CPU limit of its control group (a pod's limit, a systemd quota).
// The machine's core count overstates both, and too many threads only queue.

#include <filesystem>
#include <optional>
#include <string_view>

namespace slotsim {

int usableCpus();

// The limit in CPUs that a cgroup v2 `cpu.max` ("150000 100000") states; none for "max ..."
// or text that is not a limit.
std::optional<double> cpuMaxLimit(std::string_view cpuMax);

// The tightest CPU limit of the groups in `procSelfCgroup` (the text of /proc/self/cgroup)
// and their parents, read under `root` (/sys/fs/cgroup): cgroup v2's cpu.max, or v1's
// cpu.cfs_quota_us over cpu.cfs_period_us. None when no group is limited.
std::optional<double> cgroupCpuLimit(std::string_view procSelfCgroup, const std::filesystem::path& root);

// The threads that `cpus` CPUs under `limit` keep busy: a part CPU counts as one, never below 1.
int threadsFor(int cpus, std::optional<double> limit);

}  // namespace slotsim
