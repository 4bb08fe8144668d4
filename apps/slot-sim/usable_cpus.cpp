/*
 * Works out how many threads to run from the CPUs the process may use and the CPU quota its
 * cgroups set. `usableCpus` gathers both on Linux and hands them to `threadsFor`; elsewhere the
 * hardware count stands alone. `cgroupCpuLimit` takes the text of the process's cgroup list and a
 * mount root as arguments, follows each group that can limit CPU time up to the root, and keeps
 * the tightest limit. An empty optional means "no limit known" throughout, so unreadable files and
 * malformed text do not stop the program.
 */
#include "usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace slotsim {
namespace {

// The whole text has to be the number: "-1" parses, while "max", "12a" and an empty text give
// nothing. Leading spaces are refused too, so callers trim first.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || rest != text.data() + text.size()) return std::nullopt;
  return value;
}

// The result is a view into the caller's text, which has to outlive it.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::optional<std::string> fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<double> cfsLimit(const std::filesystem::path& group) {
  const auto quota = fileText(group / "cpu.cfs_quota_us");
  const auto period = fileText(group / "cpu.cfs_period_us");
  if (!quota || !period) return std::nullopt;
  const auto q = wholeNumber(trimmed(*quota)), p = wholeNumber(trimmed(*period));
  if (!q || !p || *q <= 0 || *p <= 0) return std::nullopt;  // -1: no quota
  // Both values are in microseconds, so their ratio is a number of CPUs: 150000 over 100000 is
  // 1.5.
  return static_cast<double>(*q) / static_cast<double>(*p);
}

std::optional<double> tighter(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The limit of `group` under `mount` and of every group above it.
template <typename ReadLimit>
std::optional<double> limitUpFrom(const std::filesystem::path& mount, std::string_view group, ReadLimit read) {
  std::optional<double> limit;
  // Drops the leading slash. Joining an absolute path to `mount` would replace the mount instead
  // of extending it.
  std::filesystem::path path = std::filesystem::path(std::string(group)).relative_path();
  for (;;) {
    // Read before the test for the end, so that the mount itself is covered: "/a/b" reads a/b,
    // then a, then the mount. A limit on a parent binds its children, so stopping at the group
    // itself could miss the tighter one.
    limit = tighter(limit, read(mount / path));
    if (path.empty()) return limit;
    path = path.parent_path();
  }
}

}  // namespace

std::optional<double> cpuMaxLimit(std::string_view cpuMax) {
  const std::string_view text = trimmed(cpuMax);
  const auto space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  // "200000 100000" gives 2 CPUs and "50000 100000" gives 0.5. The word "max" is no number and so
  // ends as no limit.
  const auto quota = wholeNumber(text.substr(0, space)), period = wholeNumber(trimmed(text.substr(space + 1)));
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;  // "max": no limit
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

std::optional<double> cgroupCpuLimit(std::string_view procSelfCgroup, const std::filesystem::path& root) {
  std::optional<double> limit;
  while (!procSelfCgroup.empty()) {
    const auto end = procSelfCgroup.find('\n');
    const std::string_view line = procSelfCgroup.substr(0, end);
    // Moves on before the line is examined, so the `continue`s below cannot loop on the same line.
    procSelfCgroup = end == std::string_view::npos ? std::string_view{} : procSelfCgroup.substr(end + 1);
    // "ID:CONTROLLERS:PATH"; cgroup v2 is "0::PATH".
    const auto first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view group = line.substr(second + 1);
    if (controllers.empty()) {
      limit = tighter(limit, limitUpFrom(root, group, [](const std::filesystem::path& dir) {
                        const auto text = fileText(dir / "cpu.max");
                        return text ? cpuMaxLimit(*text) : std::nullopt;
                      }));
      continue;
    }
    // The names are split and compared whole, because a search for "cpu" in the text would also
    // hit "cpuset" and "cpuacct".
    std::vector<std::string_view> names;
    for (std::string_view rest = controllers; !rest.empty();) {
      const auto comma = rest.find(',');
      names.push_back(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (std::find(names.begin(), names.end(), "cpu") == names.end()) continue;
    // v1 mounts the cpu controller as "cpu" or, joined with cpuacct, "cpu,cpuacct".
    for (const std::string_view mount : {controllers, std::string_view("cpu")}) {
      // Both mount names are tried. A directory that does not exist yields no limit, and reading
      // the same one twice changes nothing.
      limit = tighter(limit, limitUpFrom(root / std::string(mount), group, cfsLimit));
    }
  }
  return limit;
}

// Rounds a fractional limit up and returns at least 1: 8 CPUs with a limit of 2.5 give 3 threads,
// a limit of 0.5 gives 1, and 2 CPUs with a limit of 4 stay at 2.
int threadsFor(int cpus, std::optional<double> limit) {
  int threads = std::max(1, cpus);
  if (limit) threads = std::min(threads, std::max(1, static_cast<int>(std::ceil(*limit))));
  return threads;
}

int usableCpus() {
  // May be 0 where the count is unknown; `threadsFor` turns that into 1.
  int cpus = static_cast<int>(std::thread::hardware_concurrency());
  std::optional<double> limit;
#ifdef __linux__
  // The affinity mask leaves out CPUs the process is barred from, which the hardware count may
  // include. If the call fails, the earlier count stays.
  if (cpu_set_t mask; sched_getaffinity(0, sizeof mask, &mask) == 0) cpus = CPU_COUNT(&mask);
  if (const auto groups = fileText("/proc/self/cgroup")) limit = cgroupCpuLimit(*groups, "/sys/fs/cgroup");
#endif
  return threadsFor(cpus, limit);
}

}  // namespace slotsim
