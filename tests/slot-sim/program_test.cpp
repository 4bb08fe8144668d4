// Runs the built slot-sim as a designer would: exit codes and what reaches each stream.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "json_reader.h"

namespace slotsim {
namespace {

struct Finished {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `args` and `environment` are the test's own words, read by the shell.
Finished runProgram(const std::string& args, const std::string& environment = "") {
  const auto folder = std::filesystem::temp_directory_path();
  const auto tag = std::to_string(::getpid());
  const auto out = folder / ("slot-sim-out-" + tag), err = folder / ("slot-sim-err-" + tag);
  const std::string command = environment + std::string(SLOT_SIM_PROGRAM) + " " + args + " >" + out.string() + " 2>" +
                              err.string() + " </dev/null";
  const int status = std::system(command.c_str());
  Finished finished;
  if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
  finished.out = slurp(out);
  finished.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return finished;
}

bool gnuplotMissing() { return std::system("command -v gnuplot >/dev/null 2>&1") != 0; }

TEST(ProgramTest, BadFlagIsOneLineOnStderrAndExitCode2) {
  // A newline inside an argument stays inside its one line, written as \n.
  for (const char* args : {"--lines 30", "--spins 0", "--frobnicate", "--threads x", "--spins '12\n3'",
                           "'--frob\nnicate'", "--shard '1\n/2' --seed 1", "merge 'a\nb.json'"}) {
    const Finished run = runProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    ASSERT_FALSE(run.err.empty()) << args;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  EXPECT_EQ(runProgram("--lines 30").err, "slot-sim: --lines: must be between 1 and 25 (got 30)\n");
}

TEST(ProgramTest, HelpExitsZero) {
  const Finished run = runProgram("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("--bad-luck"), std::string::npos);
}

TEST(ProgramTest, JsonRunPrintsOneObjectAndNoProgressWithoutATerminal) {
  const Finished run = runProgram("--spins 5000 --threads 2 --seed 8 --json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  const auto root = testing::JsonReader::parse(run.out);
  EXPECT_EQ(root["spins"].number(), 5000);
  EXPECT_EQ(root["seed"].number(), 8);
}

}  // namespace
}  // namespace slotsim

namespace slotsim {
namespace {

namespace fs = std::filesystem;

class ProgramFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("slot-sim-program-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

std::string withoutTiming(const std::string& json) {
  static const std::regex timing(R"re("(seconds|spins_per_second|threads)":[^,]*,)re");
  return std::regex_replace(json, timing, "");
}

// The README's local form of a cluster run, word for word but for the spins.
TEST_F(ProgramFiles, ShardsRunAsLocalProcessesMergeIntoTheOneMachineRun) {
  const std::string bin = fs::path(SLOT_SIM_PROGRAM).parent_path().string();
  const std::string shards = "cd " + folder_.string() + " && PATH=" + bin +
                             ":$PATH && seq 0 3 | xargs -P 4 -I{} sh -c "
                             "'slot-sim --shard {}/4 --seed 42 --spins 20000 --threads 1 > shard-{}.json'";
  ASSERT_EQ(std::system(shards.c_str()), 0);
  const Finished merged = runProgram("merge " + at("shard-*.json") + " --json");
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  const Finished one = runProgram("--seed 42 --spins 20000 --shares 256 --json");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(withoutTiming(merged.out), withoutTiming(one.out));
  EXPECT_EQ(testing::JsonReader::parse(merged.out)["threads"].number(), 4);
}

TEST_F(ProgramFiles, AMergeThatIsRefusedWritesNothing) {
  const Finished shard = runProgram("--shard 0/2 --seed 3 --spins 2000");
  ASSERT_EQ(shard.exitCode, 0) << shard.err;
  std::ofstream(at("a.json")) << shard.out;
  const Finished refused = runProgram("merge " + at("a.json") + " --plot " + at("m.png"));
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "slot-sim: merge: shard 1 of 2 is missing\n");
  EXPECT_TRUE(refused.out.empty());
  EXPECT_FALSE(fs::exists(at("m.png")));
}

TEST_F(ProgramFiles, AReportThatCannotBeWrittenIsAFailure) {
  const std::string command =
      std::string(SLOT_SIM_PROGRAM) + " --shard 0/2 --seed 3 --spins 2000 >/dev/full 2>" + at("err");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(slurp(at("err")), "slot-sim: cannot write the report: No space left on device\n");
}

TEST_F(ProgramFiles, PlotsArePicturesOfTheirKind) {
  if (gnuplotMissing()) GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps installs it)";
  const Finished png = runProgram("--spins 20000 --seed 1 --threads 2 --plot " + at("run.png"));
  ASSERT_EQ(png.exitCode, 0) << png.err;
  EXPECT_NE(png.out.find("return"), std::string::npos) << "the report is printed as well";
  const std::string picture = slurp(at("run.png"));
  ASSERT_GT(picture.size(), 10000u);
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");

  ASSERT_EQ(runProgram("--sessions 500 --credit 3000 --seed 1 --plot " + at("sessions.svg")).exitCode, 0);
  const std::string svg = slurp(at("sessions.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("session length in spins"), std::string::npos);
}

TEST_F(ProgramFiles, APlotThatCannotBeDrawnOrWrittenSaysSoAfterTheReport) {
  const Finished noGnuplot = runProgram("--spins 2000 --seed 1 --plot " + at("a.png"), "PATH=/nonexistent ");
  EXPECT_EQ(noGnuplot.exitCode, 1);
  EXPECT_EQ(noGnuplot.err, "slot-sim: --plot: gnuplot is not installed (Debian package gnuplot-nox)\n");
  EXPECT_FALSE(noGnuplot.out.empty());
  EXPECT_FALSE(fs::exists(at("a.png")));

  if (gnuplotMissing()) GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps installs it)";
  const Finished unwritable = runProgram("--spins 2000 --seed 1 --plot " + at("no/such/folder/a.png"));
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_EQ(unwritable.err,
            "slot-sim: --plot: cannot write '" + at("no/such/folder/a.png") + "': No such file or directory\n");
}

}  // namespace
}  // namespace slotsim
