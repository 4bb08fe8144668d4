// Runs the built slot-sim as a designer would: exit codes and what reaches each stream.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

Finished runProgram(const std::string& args) {
  const auto folder = std::filesystem::temp_directory_path();
  const auto tag = std::to_string(::getpid());
  const auto out = folder / ("slot-sim-out-" + tag), err = folder / ("slot-sim-err-" + tag);
  const std::string command =
      std::string(SLOT_SIM_PROGRAM) + " " + args + " >" + out.string() + " 2>" + err.string() + " </dev/null";
  const int status = std::system(command.c_str());
  Finished finished;
  if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
  finished.out = slurp(out);
  finished.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return finished;
}

TEST(ProgramTest, BadFlagIsOneLineOnStderrAndExitCode2) {
  for (const char* args : {"--lines 30", "--spins 0", "--frobnicate", "--threads x"}) {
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
