// Runs the built slot-sim as a designer would: exit codes and what reaches each stream.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <functional>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/math_file.h"
#include "json_reader.h"

namespace slotsim {
namespace {

// The tests start the program through the shell, catch its exit code and both streams in a
// Finished, and compare them with exact messages or with values parsed from the JSON report.
// Reports printed by one run are written into files and handed to later merge runs, so the tests
// also cover what passes between processes. Tests that need files work in a folder that the
// ProgramFiles fixture makes before each test and removes after it; MathFiles adds math files
// derived from the built-in maths. The exit code stays -1 when the shell did not end normally,
// which matches no code a test expects.
struct Finished {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads the bytes unchanged, which the picture signature and the SHA-256 checks rely on. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `args` and `environment` are the test's own words, read by the shell.
Finished runProgram(const std::string& args, const std::string& environment = "") {
  // The process id in the names keeps test processes that run side by side from overwriting each
  // other's output. Within one process the runs follow one another, and each removes its two
  // files.
  const auto folder = std::filesystem::temp_directory_path();
  const auto tag = std::to_string(::getpid());
  const auto out = folder / ("slot-sim-out-" + tag), err = folder / ("slot-sim-err-" + tag);
  // The environment text is glued directly to the program's path, so it must end with a space, as
  // in "taskset -c 0,1 " or "PATH=/nonexistent ". Input comes from /dev/null, so a run cannot wait
  // for someone to type, and neither output stream is a terminal.
  const std::string command = environment + std::string(SLOT_SIM_PROGRAM) + " " + args + " >" + out.string() + " 2>" +
                              err.string() + " </dev/null";
  const int status = std::system(command.c_str());
  Finished finished;
  // std::system returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
  // and WEXITSTATUS takes the 2 back out.
  if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
  finished.out = slurp(out);
  finished.err = slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return finished;
}

// The shell looks along the test's own PATH, and command -v fails when it finds nothing. Tests
// that draw pictures ask this first and skip themselves.
bool gnuplotMissing() { return std::system("command -v gnuplot >/dev/null 2>&1") != 0; }

TEST(ProgramTest, BadFlagIsOneLineOnStderrAndExitCode2) {
  // A newline inside an argument stays inside its one line, written as \n.
  for (const char* args : {"--lines 30", "--spins 0", "--frobnicate", "--threads x", "--spins '12\n3'",
                           "'--frob\nnicate'", "--shard '1\n/2' --seed 1", "merge 'a\nb.json'"}) {
    const Finished run = runProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    // This must stop the test before the newline check below: for an empty string find gives npos
    // and size() - 1 wraps round to the same value, so the comparison would pass with no message
    // at all.
    ASSERT_FALSE(run.err.empty()) << args;
    // The first newline is also the last character, so the message is exactly one finished line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  EXPECT_EQ(runProgram("--lines 30").err, "slot-sim: --lines: must be between 1 and 25 (got 30)\n");
}

TEST(ProgramTest, HelpAndVersionExitZero) {
  const Finished help = runProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--bad-luck"), std::string::npos);
  // The manual page is made from --help: it must not state the build machine's core count.
  EXPECT_NE(help.out.find("--threads T                 worker threads (default: the CPUs this process may use)"),
            std::string::npos)
      << help.out;

  const Finished version = runProgram("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.err.empty()) << version.err;
  // SLOT_VERSION is joined to its neighbours as a string literal at compile time. The part in
  // parentheses is optional as a whole, and -dirty is optional within it, so builds with and
  // without a commit both match.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("slot-sim " SLOT_VERSION "( \\(git [0-9a-f]{12}(-dirty)?\\))?\n")))
      << version.out;
}

// A process may use fewer CPUs than the machine has (taskset, a Slurm task, a cpuset).
TEST(ProgramTest, DefaultThreadsAreTheCpusTheProcessMayUse) {
  // No --threads is given, so the report shows the default. The list "0-2" is a range of three
  // CPUs and must give 3 threads; the numbers hold only where CPUs 0 to 2 are open to the test
  // itself.
  for (const auto& [cpus, threads] : std::vector<std::pair<std::string, double>>{{"0", 1}, {"0,1", 2}, {"0-2", 3}}) {
    const Finished run = runProgram("--spins 2000 --seed 1 --json", "taskset -c " + cpus + " ");
    ASSERT_EQ(run.exitCode, 0) << cpus << ": " << run.err;
    EXPECT_EQ(testing::JsonReader::parse(run.out)["threads"].number(), threads) << cpus;
  }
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

// Gives each test an empty place for its files. The folder is removed even when an ASSERT ends the
// test early, because GoogleTest still calls TearDown then.
class ProgramFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("slot-sim-program-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Only builds the path; the file need not exist. The result is spliced into shell commands, so a
  // name such as "shard-*.json" is expanded there by the shell.
  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// Drops the fields that differ between two runs with the same result, so that whole reports can be
// compared as text. The pattern takes the comma after the value as well: {"threads":4,"spins":5}
// becomes {"spins":5}.
std::string withoutTiming(const std::string& json) {
  static const std::regex timing(R"re("(seconds|spins_per_second|threads)":[^,]*,)re");
  return std::regex_replace(json, timing, "");
}

// The README's local form of a cluster run, word for word but for the spins.
TEST_F(ProgramFiles, ShardsRunAsLocalProcessesMergeIntoTheOneMachineRun) {
  const std::string bin = fs::path(SLOT_SIM_PROGRAM).parent_path().string();
  // The program's folder goes first on PATH so that the bare name slot-sim finds the built one.
  // xargs starts up to four processes at once and puts the shard number in place of each {}, so
  // shard 2/4 writes shard-2.json. It exits with a failure if one of them fails, so the single
  // check below covers all four shards.
  const std::string shards = "cd " + folder_.string() + " && PATH=" + bin +
                             ":$PATH && seq 0 3 | xargs -P 4 -I{} sh -c "
                             "'slot-sim --shard {}/4 --seed 42 --spins 20000 --threads 1 > shard-{}.json'";
  ASSERT_EQ(std::system(shards.c_str()), 0);
  const Finished merged = runProgram("merge " + at("shard-*.json") + " --json");
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  // The share count has to suit the shards: four shards compare with 256 shares, as two shards
  // compare with 128 further down, which is 64 to a shard.
  const Finished one = runProgram("--seed 42 --spins 20000 --shares 256 --json");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(withoutTiming(merged.out), withoutTiming(one.out));
  // Four shards of one thread each add up to 4. The text comparison above cannot see this, since
  // withoutTiming removes the field.
  EXPECT_EQ(testing::JsonReader::parse(merged.out)["threads"].number(), 4);
}

// What a cluster's wrapper resubmits: the shards with no whole report in the folder.
TEST_F(ProgramFiles, MissingListsTheShardsWithNoWholeReport) {
  fs::create_directories(at("run"));
  // Shards 1 and 4 are never played and shard 3 is cut to 500 characters, so the expected list is
  // 1, 3 and 4.
  for (const int shard : {0, 2, 3, 5}) {
    const Finished run = runProgram(fmt::format("--shard {}/6 --seed 9 --spins 3000 --threads 1", shard));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Shard 3's report was cut short by the node's end.
    std::ofstream(at(fmt::format("run/shard-{}.json", shard))) << (shard == 3 ? run.out.substr(0, 500) : run.out);
  }
  // A file that is no report is passed over without a word: the expected stderr below mentions
  // shard 3 alone.
  std::ofstream(at("run/notes.txt")) << "not a report";
  const Finished missing = runProgram("merge --missing " + at("run"));
  EXPECT_EQ(missing.exitCode, 0) << missing.err;
  EXPECT_EQ(missing.out, "1\n3\n4\n");
  EXPECT_EQ(missing.err, "slot-sim: merge: '" + at("run/shard-3.json") +
                             "' is not complete JSON (cut short?); passed over\n");

  // Once the whole report replaces the cut one, shard 3 must leave the list.
  const Finished whole = runProgram("--shard 3/6 --seed 9 --spins 3000 --threads 1");
  std::ofstream(at("run/shard-3.json")) << whole.out;
  EXPECT_EQ(runProgram("merge --missing " + at("run")).out, "1\n4\n");

  struct Refused {
    std::string args;
    std::string err;
  };
  fs::create_directories(at("empty"));
  // Everything but the seed matches the other shards, so the seed is what the refusal has to name.
  // It fills the gap at shard 1 and is compared with shard 0.
  const Finished other = runProgram("--shard 1/6 --seed 10 --spins 3000 --threads 1");
  std::ofstream(at("run/shard-1.json")) << other.out;
  for (const Refused& refused : std::vector<Refused>{
           {"merge --missing " + at("empty"), "slot-sim: merge: '" + at("empty") + "' holds no shard report\n"},
           {"merge --missing " + at("nowhere"), "slot-sim: merge: cannot read the folder '" + at("nowhere") +
                                                    "': No such file or directory\n"},
           {"merge --missing " + at("run"), "slot-sim: merge: '" + at("run/shard-1.json") +
                                                "' belongs to another run than '" + at("run/shard-0.json") +
                                                "' (seed 10, not 9)\n"},
           {"merge --missing " + at("run") + " --json", "slot-sim: merge: --missing takes only the folder of the shard reports\n"}}) {
    const Finished run = runProgram(refused.args);
    EXPECT_EQ(run.exitCode, 2) << refused.args;
    EXPECT_EQ(run.err, refused.err) << refused.args;
    EXPECT_TRUE(run.out.empty()) << refused.args;
  }
}

TEST_F(ProgramFiles, AMergeThatIsRefusedWritesNothing) {
  const Finished shard = runProgram("--shard 0/2 --seed 3 --spins 2000");
  ASSERT_EQ(shard.exitCode, 0) << shard.err;
  std::ofstream(at("a.json")) << shard.out;
  // One shard of two is not a run, and the refusal must come before the plot is drawn, so that no
  // picture of half a run is left behind.
  const Finished refused = runProgram("merge " + at("a.json") + " --plot " + at("m.png"));
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "slot-sim: merge: shard 1 of 2 is missing\n");
  EXPECT_TRUE(refused.out.empty());
  EXPECT_FALSE(fs::exists(at("m.png")));
}

TEST_F(ProgramFiles, AReportThatCannotBeWrittenIsAFailure) {
  // On Linux every write to /dev/full fails with "No space left on device". The command is built
  // by hand because runProgram sends stdout to a file of its own. The exit code is 1, for output
  // that could not be delivered, where a bad argument or input file gives 2.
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
  // These are the eight bytes every PNG file starts with. The escape \x89 ends before the P, which
  // is not a hex digit.
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");

  ASSERT_EQ(runProgram("--sessions 500 --credit 3000 --seed 1 --plot " + at("sessions.svg")).exitCode, 0);
  // SVG is text, so the axis label can be looked for directly.
  const std::string svg = slurp(at("sessions.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("session length in spins"), std::string::npos);
}

TEST_F(ProgramFiles, APlotThatCannotBeDrawnOrWrittenSaysSoAfterTheReport) {
  // The emptied PATH hides gnuplot from the program, while the program itself is started by its
  // full path. This half needs no gnuplot, so it runs before the skip below.
  const Finished noGnuplot = runProgram("--spins 2000 --seed 1 --plot " + at("a.png"), "PATH=/nonexistent ");
  EXPECT_EQ(noGnuplot.exitCode, 1);
  EXPECT_EQ(noGnuplot.err, "slot-sim: --plot: gnuplot is not installed (Debian package gnuplot-nox)\n");
  // The report reaches stdout although the plot fails, so the results of the run are not lost with
  // the picture.
  EXPECT_FALSE(noGnuplot.out.empty());
  EXPECT_FALSE(fs::exists(at("a.png")));

  if (gnuplotMissing()) GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps installs it)";
  const Finished unwritable = runProgram("--spins 2000 --seed 1 --plot " + at("no/such/folder/a.png"));
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_EQ(unwritable.err,
            "slot-sim: --plot: cannot write '" + at("no/such/folder/a.png") + "': No such file or directory\n");
}

// A math file's maths: the built-in ones as dumped, or those with `edit` applied.
class MathFiles : public ProgramFiles {
 protected:
  // Starts from the engine's own JSON, so an edit has to touch only the fields a test is about.
  // ordered_json keeps the fields in the order the engine wrote them. Writing the same name again
  // replaces the file.
  std::string write(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
    auto document = nlohmann::ordered_json::parse(engine::mathJson(engine::SlotMath::builtIn().tables()));
    if (edit) edit(document);
    std::ofstream(at(name)) << document.dump(2);
    return at(name);
  }
};

// Strips what may differ between a run on a math file and one on the built-in maths: the naming of
// the maths, in its JSON or text form, and the timing and speed. The object pattern ends at the
// first closing brace, so it relies on "math" holding no nested object.
std::string withoutMath(const std::string& report) {
  static const std::regex json(R"re("math":\{[^}]*\},|,"math_file":"[^"]*","math_sha256":"[^"]*")re");
  static const std::regex text(R"re(math {14}.*\n)re");
  static const std::regex speed(R"re(speed {13}.*\n)re");
  return std::regex_replace(std::regex_replace(std::regex_replace(withoutTiming(report), json, ""), text, ""), speed,
                            "");
}

TEST_F(MathFiles, TheDumpedMathsPlayEveryModeAsTheBuiltInOnes) {
  ASSERT_EQ(runProgram("math --dump " + at("default.json")).exitCode, 0);
  // The test hashes the dumped file itself, so the digest in the report is checked against the
  // bytes on disk.
  const std::string sha = engine::sha256Hex(slurp(at("default.json")));
  const std::string named = R"("math":{"file":")" + at("default.json") + R"(","sha256":")" + sha + R"("})";
  for (const std::string mode : {"--seed 7 --spins 200000 --sena --bad-luck --json", "--seed 7 --spins 50000 --bet 1",
                                 "--sessions 300 --credit 2000 --seed 3 --json", "--sweep --spins 200 --seed 2 --json",
                                 "--shard 1/2 --seed 4 --spins 20000"}) {
    const Finished builtIn = runProgram(mode);
    const Finished dumped = runProgram(mode + " --math " + at("default.json"));
    ASSERT_EQ(dumped.exitCode, 0) << mode << ": " << dumped.err;
    EXPECT_EQ(withoutMath(dumped.out), withoutMath(builtIn.out)) << mode;
    // A report that starts with a brace is JSON and must hold the exact "math" object; a text
    // report gives the path with the digest in parentheses.
    const bool json = dumped.out.front() == '{';
    EXPECT_NE(dumped.out.find(json ? named : at("default.json") + " (sha256 " + sha + ")"), std::string::npos)
        << mode << ": the report names the maths";
    EXPECT_EQ(builtIn.out.find("math"), std::string::npos) << mode << ": the built-in maths need no naming";
  }
  if (gnuplotMissing()) GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps installs it)";
  const Finished plotted = runProgram("--spins 2000 --seed 1 --math " + at("default.json") + " --plot " + at("a.svg"));
  EXPECT_EQ(plotted.exitCode, 0) << plotted.err;
  EXPECT_NE(plotted.out.find("sha256 " + sha), std::string::npos);
  EXPECT_TRUE(fs::exists(at("a.svg")));
}

TEST_F(MathFiles, AFaultyMathFileIsOneLineAndExitCode2WithNothingRun) {
  // One unknown field is enough to refuse the whole file.
  const std::string file = write("bad.json", [](auto& d) { d["sena"]["colour"] = 1; });
  for (const std::string& mode : std::vector<std::string>{"--spins 1000 --plot " + at("p.png"), "--sweep --spins 10",
                                                          "--sessions 10 --credit 100 --plot " + at("p.png"),
                                                          "--shard 0/2 --seed 1 --spins 100"}) {
    const Finished run = runProgram(mode + " --math " + file);
    EXPECT_EQ(run.exitCode, 2) << mode;
    EXPECT_EQ(run.err, "slot-sim: " + file + ": sena.colour: unknown field\n") << mode;
    EXPECT_TRUE(run.out.empty()) << mode;
    EXPECT_FALSE(fs::exists(at("p.png"))) << mode;
  }
}

// Damaged or hostile files as fuzzing finds them: each reader refuses one with one line naming
// the file and the fault, and exit code 2, within moments (the timeout turns a hang into 124).
TEST_F(MathFiles, EveryReaderRefusesAHostileFileWithOneLineAndExitCode2) {
  const std::string overflow = write("overflow.json", [](auto& d) { d["bonus"]["jaguar_base"] = 0; });
  std::string text = slurp(overflow);
  // The number 1e400 is too large for a double, so the JSON library could not hold it to write it
  // out. A 0 is written first and then replaced in the text; 16 is the length of "jaguar_base": 0
  // with its quotes, colon and space.
  text.replace(text.find("\"jaguar_base\": 0"), 16, "\"jaguar_base\": 1e400");
  std::ofstream(overflow) << text;
  const std::string truncated = at("cut.json");
  std::ofstream(truncated) << text.substr(0, text.size() / 2);
  const std::string wrongType = write("type.json", [](auto& d) { d["bonus"]["roulette"] = "100..400"; });
  // A million rows of the wrong type must give one complaint about their count, not one for each
  // row.
  const std::string manyRows = write("rows.json", [](auto& d) {
    d["paytable"] = nlohmann::ordered_json::array();
    for (int r = 0; r < 1'000'000; ++r) d["paytable"].push_back(0);
  });
  const std::string huge = at("huge.json");
  // 16 << 20 is 16,777,216 bytes, so this file is a single byte over the limit.
  std::ofstream(huge) << std::string((std::size_t{16} << 20) + 1, ' ');
  const std::string fifo = at("fifo.json");
  // Opening a pipe for reading normally blocks until something writes to it, and nothing here
  // does, so a reader has to notice the kind of file instead of waiting on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(at("a.json")) << runProgram("--shard 0/2 --seed 3 --spins 2000").out;
  std::string shard = runProgram("--shard 1/2 --seed 3 --spins 2000").out;
  // The text "seconds": is 10 characters long, so the character replaced is the first of its
  // value. The reader meets the oversized number before whatever is left of the old value.
  shard.replace(shard.find("\"seconds\":") + 10, 1, "1e400,\"x\":");
  std::ofstream(at("b.json")) << shard;

  struct Case {
    std::string args;
    std::string says;
  };
  // The tune command reads math files too, so it gets some of the same bad files as a plain run.
  const std::string tune = "tune --target-rtp 0.9 --vary bonus.jaguar_base --math ";
  const std::vector<Case> cases = {
      {"--spins 10 --math " + overflow, overflow + ": (top): does not parse at line "},
      {tune + overflow, overflow + ": (top): does not parse at line "},
      {"--spins 10 --math " + truncated, truncated + ": (top): does not parse at line "},
      {"--spins 10 --math " + wrongType, wrongType + ": bonus.roulette: must be an array"},
      {"--spins 10 --math " + manyRows, manyRows + ": paytable: must hold 1 .. "},
      {"--spins 10 --math " + huge, huge + ": is larger than 16 MB"},
      {"--spins 10 --math " + fifo, fifo + ": is not a regular file"},
      {"--spins 10 --math /dev/zero", "/dev/zero: is not a regular file"},
      {tune + "/dev/full", "/dev/full: is not a regular file"},
      {"merge " + at("a.json") + " " + at("b.json"), "merge: '" + at("b.json") + "' does not parse at line 1, column "},
      {"merge " + at("a.json") + " " + fifo, "merge: '" + fifo + "' is not a regular file"},
  };
  for (const Case& c : cases) {
    const Finished run = runProgram(c.args, "timeout 20 ");
    EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.err;
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the expected words. The expected texts stop before the line or column number, which
    // depends on the file.
    EXPECT_EQ(run.err.rfind("slot-sim: " + c.says, 0), 0u) << c.args << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
  }
  EXPECT_NE(runProgram("--spins 10 --math " + overflow).err.find("number overflow parsing '1e400'"), std::string::npos);
}

TEST_F(MathFiles, MergeRefusesShardsOfOtherMaths) {
  // One changed prize makes these other maths, although seed, spins and shard count agree.
  const std::string variant = write("variant.json", [](auto& d) { d["paytable"][4]["prize"] = 2500; });
  std::ofstream(at("a.json")) << runProgram("--shard 0/2 --seed 3 --spins 2000").out;
  std::ofstream(at("b.json")) << runProgram("--shard 1/2 --seed 3 --spins 2000 --math " + variant).out;
  const Finished merged = runProgram("merge " + at("a.json") + " " + at("b.json"));
  EXPECT_EQ(merged.exitCode, 2);
  EXPECT_EQ(merged.err, "slot-sim: merge: '" + at("b.json") + "' belongs to another run than '" + at("a.json") +
                            "' (the maths of " + variant + " (sha256 " + engine::sha256Hex(slurp(variant)) +
                            "), not the built-in maths)\n");
  EXPECT_TRUE(merged.out.empty());
}

// Merge checks a variant's shards against the variant's own tables and plays, so it needs the
// math file as it was: an edited one is refused rather than believed.
TEST_F(MathFiles, ShardsOfAVariantMergeOnItsMathsAndNotOnceTheFileChanged) {
  // Shared by both versions of the file below, so that the second differs from the one played only
  // in the prize of row 4.
  const auto doubled = [](auto& d) {
    for (auto& row : d["paytable"]) row["prize"] = 2 * row["prize"].template get<int>();
  };
  const std::string variant = write("variant.json", doubled);
  for (const char* k : {"0", "1"}) {
    std::ofstream(at(std::string("v") + k + ".json"))
        << runProgram(std::string("--shard ") + k + "/2 --seed 3 --spins 20000 --math " + variant).out;
  }
  const Finished merged = runProgram("merge " + at("v0.json") + " " + at("v1.json") + " --json");
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  const Finished whole = runProgram("--seed 3 --spins 20000 --shares 128 --json --math " + variant);
  const auto fromShards = testing::JsonReader::parse(merged.out), fromOne = testing::JsonReader::parse(whole.out);
  EXPECT_EQ(fromShards["paid"].number(), fromOne["paid"].number());

  // The digest has to be taken before the next write, which replaces the file under the same name;
  // the expected message needs both the old and the new one.
  const std::string before = engine::sha256Hex(slurp(variant));
  write("variant.json", [&](auto& d) {
    doubled(d);
    d["paytable"][4]["prize"] = 2400;
  });
  const Finished changed = runProgram("merge " + at("v0.json") + " " + at("v1.json"));
  EXPECT_EQ(changed.exitCode, 2);
  EXPECT_EQ(changed.err, "slot-sim: merge: the math file '" + variant +
                             "' has changed since the shards were played (sha256 " + engine::sha256Hex(slurp(variant)) +
                             ", not " + before + ")\n");
  EXPECT_TRUE(changed.out.empty());
}

// With every line and column prize doubled, and the acceptance thresholds that are counted in
// prizes doubled with them, the same grids survive: the line return, and the dice's that
// multiplies it, double exactly, and nothing else moves.
TEST_F(MathFiles, DoublingEveryPrizeDoublesTheLineReturn) {
  // The two thresholds and the dice's line prize are counted in prizes, so they must grow with
  // them. If they stayed as they were, other grids would be accepted and the two runs would no
  // longer match spin for spin.
  const std::string doubled = write("doubled.json", [](auto& d) {
    for (auto& row : d["paytable"]) row["prize"] = 2 * row["prize"].template get<int>();
    for (auto& column : d["column_prizes"]) column["prize"] = 2 * column["prize"].template get<int>();
    for (const char* threshold : {"big_win", "medium_win"}) {
      d["acceptance"][threshold] = 2 * d["acceptance"][threshold].template get<int>();
    }
    d["bonus"]["dice_line_prize"] = 2 * d["bonus"]["dice_line_prize"].template get<int>();
  });
  const std::string run = "--seed 11 --spins 300000 --json";
  const auto built = testing::JsonReader::parse(runProgram(run).out);
  const auto twice = testing::JsonReader::parse(runProgram(run + " --math " + doubled).out);
  for (const auto& [source, paid] : built["paid_by_source"].object()) {
    // The comparison joins both names before the choice is made: lines and bonus6 must double, and
    // each other source must pay the same as before.
    const double factor = source == "lines" || source == "bonus6" ? 2 : 1;
    EXPECT_EQ(twice["paid_by_source"][source].number(), factor * paid.number()) << source;
  }
  // Twice nothing is still nothing, so without any line wins the loop above would prove little.
  EXPECT_GT(built["paid_by_source"]["lines"].number(), 0);
}

}  // namespace
}  // namespace slotsim
