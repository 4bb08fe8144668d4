/*
 * Checks three steps from a CPU limit to a thread count: parsing the text of a limit, finding the
 * limit for a process's cgroups in a directory tree, and turning it into threads. Parsing and
 * thread counting are plain calls on literals. The lookup tests build a small cgroup tree in a
 * temporary folder and pass it as the root, so the cgroups of the machine running them play no
 * part.
 */
#include "usable_cpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace slotsim {
namespace {

namespace fs = std::filesystem;

TEST(UsableCpusTest, ReadsACgroupCpuMax) {
  struct Case {
    const char* text;
    std::optional<double> cpus;
  };
  // The limit is quota divided by period, 150000 / 100000 = 1.5, with stray blanks allowed. A
  // missing, zero, negative or malformed number gives no limit, not a limit of zero.
  for (const Case& c : std::vector<Case>{{"max 100000\n", std::nullopt},
                                          {"200000 100000\n", 2.0},
                                          {"150000 100000", 1.5},
                                          {"50000 100000\n", 0.5},
                                          {"  400000   100000 \n", 4.0},
                                          {"", std::nullopt},
                                          {"100000", std::nullopt},
                                          {"0 100000", std::nullopt},
                                          {"100000 0", std::nullopt},
                                          {"-1 100000", std::nullopt},
                                          {"2x 100000", std::nullopt}}) {
    EXPECT_EQ(cpuMaxLimit(c.text), c.cpus) << '"' << c.text << '"';
  }
}

// A fraction rounds up, so 1.5 gives 2 threads and 0.1 gives 1. The CPU count caps the result: a
// limit of 16 on 2 CPUs gives 2.
TEST(UsableCpusTest, APartCpuIsOneThreadAndTheMaskCapsTheLimit) {
  EXPECT_EQ(threadsFor(8, std::nullopt), 8);
  EXPECT_EQ(threadsFor(8, 2.0), 2);
  EXPECT_EQ(threadsFor(8, 1.5), 2);
  EXPECT_EQ(threadsFor(8, 0.1), 1);
  EXPECT_EQ(threadsFor(2, 16.0), 2);
  EXPECT_EQ(threadsFor(0, std::nullopt), 1) << "a machine that cannot count its CPUs still runs";
}

class CgroupTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at once out of each other's trees.
    root_ = fs::temp_directory_path() / ("usable-cpus-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // lookup reads it.
    std::ofstream(root_ / file) << text;
  }

  fs::path root_;
};

// The app's own limit is 3 and pod1 sets none, but kubepods allows 2.5, which binds both groups
// below it.
TEST_F(CgroupTree, TheTightestLimitOfTheGroupAndItsParentsHolds) {
  write("kubepods/pod1/cpu.max", "max 100000\n");
  write("kubepods/pod1/app/cpu.max", "300000 100000\n");
  write("kubepods/cpu.max", "250000 100000\n");
  EXPECT_EQ(cgroupCpuLimit("0::/kubepods/pod1/app\n", root_), 2.5);
  EXPECT_EQ(cgroupCpuLimit("0::/kubepods/pod1\n", root_), 2.5);
  EXPECT_EQ(cgroupCpuLimit("0::/elsewhere\n", root_), std::nullopt);
}

TEST_F(CgroupTree, ReadsTheQuotaOfCgroupV1) {
  write("cpu,cpuacct/job/cpu.cfs_quota_us", "300000\n");
  write("cpu,cpuacct/job/cpu.cfs_period_us", "100000\n");
  write("cpu/other/cpu.cfs_quota_us", "-1\n");
  write("cpu/other/cpu.cfs_period_us", "100000\n");
  // The controller list on the matching line, "cpu,cpuacct", is also the folder name under the
  // root; 300000 / 100000 gives 3.
  EXPECT_EQ(cgroupCpuLimit("4:memory:/job\n3:cpu,cpuacct:/job\n0::/job\n", root_), 3.0);
  EXPECT_EQ(cgroupCpuLimit("2:cpu:/other\n", root_), std::nullopt) << "a quota of -1 is no limit";
  EXPECT_EQ(cgroupCpuLimit("4:memory:/job\n", root_), std::nullopt) << "only the cpu controller limits CPUs";
}

}  // namespace
}  // namespace slotsim
