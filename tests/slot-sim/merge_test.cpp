// Shards of a cluster run and their merge: the identity with a one-machine run, and every
// way a set of shard files can be wrong.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "merge.h"
#include "reports.h"
#include "shard_report.h"
#include "simulation.h"
#include "summary.h"

namespace slotsim {
namespace {

namespace fs = std::filesystem;

// The report without what may differ between equal runs: timing and thread count.
std::string figures(const std::string& report) {
  // The first alternative removes a JSON field up to and including the next comma, so it works
  // only while these fields are not the last in their object. The second removes the speed line of
  // the text report.
  static const std::regex timing(R"re("(seconds|spins_per_second|threads)":[^,]*,|\nspeed [^\n]*)re");
  return std::regex_replace(report, timing, "");
}

// The seed stands beside the options because Options::seed may be empty, while plans and
// identities need an actual number.
struct SeededRun {
  Options options;
  std::uint64_t seed = 0;
};

SeededRun smallRun(std::uint64_t shares) {
  SeededRun run;
  // With 7 shares, 30001 = 7 * 4285 + 6, so six shares play 4286 spins and one plays 4285. A merge
  // that assumed equal shares would get the totals wrong.
  run.options.spins = 30001;  // not a multiple of the shares: some play one spin more
  run.options.threads = 2;
  run.options.shares = shares;
  run.options.sena = true;
  run.seed = 77;
  return run;
}

// The last two values are the first share of this shard and the first share of the next, so
// neighbouring shards meet without gap or overlap. Six shares over three shards give 0 and 1, 2
// and 3, 4 and 5. A shard count of 1 with shard 0 plans the whole run.
RunPlan planOf(const SeededRun& run, std::uint64_t shardCount, std::uint64_t shard) {
  const Options& o = run.options;
  return {{o.lines, o.bet, o.sena, o.badLuck},
          o.spins,
          run.seed,
          o.shares,
          firstShareOf(o.shares, shardCount, shard),
          firstShareOf(o.shares, shardCount, shard + 1)};
}

std::string shardText(const SeededRun& run, std::uint64_t shardCount, std::uint64_t shard) {
  const RunResult part = runSimulation(planOf(run, shardCount, shard), run.options.threads);
  const Options& o = run.options;
  // The identity is filled by position, and its last three values are all plain counts: swapping
  // them would compile and describe another shard. The thread count is left out, as it does not
  // change the figures.
  const RunIdentity identity{run.seed, o.spins, o.lines, o.bet, o.sena, o.badLuck, o.shares, shardCount, shard};
  return shardReport(summarize(o, run.seed, part), identity, part.shares);
}

// Gives each test a folder of its own for shard files and turns a refused merge into a string that
// can be compared.
class ShardFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("slot-sim-merge-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before a merge opens it. Writing to a name already used replaces the old content.
    std::ofstream(path) << text;
    return path.string();
  }

  // One file per shard of `run` split `shardCount` ways.
  std::vector<std::string> writeShards(const SeededRun& run, std::uint64_t shardCount,
                                       const std::string& tag = "shard") {
    // The tag goes into each file name, so that sets with different splits can lie in the folder
    // together.
    std::vector<std::string> files;
    for (std::uint64_t k = 0; k < shardCount; ++k) {
      files.push_back(write(tag + std::to_string(k) + ".json", shardText(run, shardCount, k)));
    }
    return files;
  }

  // The message of the merge's refusal, or "" when it merged.
  static std::string refusal(const std::vector<std::string>& files) {
    // Only MergeError counts as a refusal. Another kind of exception passes through and fails the
    // test.
    try {
      mergeShardFiles(files);
    } catch (const MergeError& e) {
      return e.what();
    }
    return "";
  }

  fs::path folder_;
};

TEST_F(ShardFiles, MergedShardsReportWhatOneMachineReports) {
  const SeededRun run = smallRun(7);
  // The whole run uses three threads and the shards two each, so the comparison also shows that
  // the thread count does not affect the figures.
  const RunResult whole = runSimulation(planOf(run, 1, 0), 3);
  const Summary one = summarize(run.options, run.seed, whole);
  // The splits cover a single file holding everything, an uneven one of seven shares over three
  // shards, and one share per shard.
  for (const std::uint64_t shardCount : {1u, 3u, 7u}) {
    std::vector<std::string> files = writeShards(run, shardCount, "of" + std::to_string(shardCount) + "-");
    std::reverse(files.begin(), files.end());  // any order
    const MergedRun merged = mergeShardFiles(files);
    Options options = run.options;
    options.threads = merged.threads;
    const Summary back = summarize(options, merged.run.seed, merged.result);
    EXPECT_EQ(figures(jsonReport(back)), figures(jsonReport(one))) << shardCount << " shards";
    EXPECT_EQ(figures(textReport(back)), figures(textReport(one))) << shardCount << " shards";
    // The merge adds up the threads of its shards: three shards of two threads report 6.
    EXPECT_EQ(merged.threads, static_cast<int>(shardCount) * run.options.threads);
  }
  EXPECT_EQ(whole.tally.spins, 30001u);
  EXPECT_GT(whole.stats.countSena + whole.stats.countBonus[0], 0) << "the run should reach the features merged";
}

TEST_F(ShardFiles, ARunOfOtherSharesHasOtherFigures) {
  const SeededRun seven = smallRun(7), eight = smallRun(8);
  // Seed, spins and settings are equal on both sides, so the share count alone changes the
  // figures. A run can therefore be repeated only with the same number of shares.
  EXPECT_NE(figures(jsonReport(summarize(seven.options, 77, runSimulation(planOf(seven, 1, 0), 2)))),
            figures(jsonReport(summarize(eight.options, 77, runSimulation(planOf(eight, 1, 0), 2)))));
}

TEST_F(ShardFiles, EveryWrongSetOfFilesIsRefusedByName) {
  const SeededRun run = smallRun(6);
  const std::vector<std::string> files = writeShards(run, 3);
  SeededRun other = smallRun(6);
  other.options.lines = 20;
  // The strange file is made as shard 1 of 3 so that it fills the gap exactly, leaving the
  // different run as the only thing to object to.
  const std::string otherRun = write("other.json", shardText(other, 3, 1));
  SeededRun reseeded = smallRun(6);
  reseeded.seed = 78;
  const std::string otherSeed = write("seed.json", shardText(reseeded, 3, 1));
  const std::string text = shardText(run, 3, 2);
  const std::string truncated = write("cut.json", text.substr(0, text.size() / 2));
  // The closing brace in the pattern ties it to the place where the shard index ends its object.
  // If another field were written after it, nothing would be replaced and the file would stay
  // valid.
  const std::string outOfRange =
      write("range.json", std::regex_replace(text, std::regex(R"("shard":2\})"), R"("shard":5})"));
  // Shard 2 holds shares 4 and 5, so after this edit share 4 is there twice and share 5 not at
  // all.
  const std::string edited = write("edited.json", std::regex_replace(text, std::regex(R"("index":5)"), R"("index":4)"));
  const std::string notAReport = write("plain.json", "{\"spins\":5}");
  const std::string empty = write("empty.json", "");
  // The number is valid JSON but too large for a double. Its last character is the 35th of the
  // line, which is the column the message gives.
  const std::string overflow =
      write("overflow.json", "{\"run\":{\"format\":1},\"seconds\":1e400,\"share_results\":[]}");

  struct Case {
    std::vector<std::string> files;
    std::string message;
  };
  const auto name = [](const std::string& path) { return "'" + path + "'"; };
  // A foreign file is compared with the first one given, and the message names both and the first
  // setting that differs. The /dev/zero case matters because reading it would never end: it has to
  // be refused for what it is, before its content is read.
  const std::vector<Case> cases = {
      {{files[0], files[2]}, "merge: shard 1 of 3 is missing"},
      {{files[1]}, "merge: shards 0, 2 of 3 are missing"},
      {{files[0], files[1], files[1], files[2]},
       "merge: " + name(files[1]) + " and " + name(files[1]) + " are both shard 1 of 3"},
      {{files[0], otherRun, files[2]},
       "merge: " + name(otherRun) + " belongs to another run than " + name(files[0]) + " (20 lines, not 25)"},
      {{files[0], otherSeed, files[2]},
       "merge: " + name(otherSeed) + " belongs to another run than " + name(files[0]) + " (seed 78, not 77)"},
      {{files[0], files[1], truncated}, "merge: " + name(truncated) + " is not complete JSON (cut short?)"},
      {{files[0], files[1], outOfRange}, "merge: " + name(outOfRange) + " is shard 5, out of range for 3 shards"},
      {{files[0], files[1], edited},
       "merge: " + name(edited) + " does not hold the shares of shard 2 of 3 (edited or damaged?)"},
      {{notAReport},
       "merge: " + name(notAReport) + " is not a shard report (run slot-sim with --shard K/N to make one)"},
      {{empty}, "merge: " + name(empty) + " is empty"},
      {{(folder_ / "absent.json").string()},
       "merge: " + name((folder_ / "absent.json").string()) + " cannot be read: No such file or directory"},
      {{files[0], files[1], "/dev/zero"}, "merge: '/dev/zero' is not a regular file"},
      {{files[0], files[1], overflow},
       "merge: " + name(overflow) + " does not parse at line 1, column 35: number overflow parsing '1e400'"},
      {{folder_.string()}, "merge: " + name(folder_.string()) + " is a folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.files), c.message);
  // The untouched set still merges, so the refusals above come from the changes and not from the
  // files they started with.
  EXPECT_EQ(refusal(files), "");
}

// Files edited by hand, or damaged, that still parse: each is refused with one line saying
// what cannot be right, whether one file was edited or all of them alike.
TEST_F(ShardFiles, FiguresThatCannotBeRightAreRefused) {
  using Json = nlohmann::json;
  const SeededRun run = smallRun(6);
  std::vector<std::string> texts;
  // The shards are simulated once and kept as text, since each case below needs a fresh copy of
  // all three.
  for (std::uint64_t k = 0; k < 3; ++k) texts.push_back(shardText(run, 3, k));
  struct Case {
    const char* name;
    // Editing a single file makes it disagree with the others or with itself. Editing all of them
    // alike keeps the set consistent, so comparing the files with one another cannot find the
    // fault.
    bool everyFile;
    std::function<void(Json&)> edit;
    std::string message;    // what the refusal says after the file's name
    // The default is 2 because a case that edits one file edits the third. Most edits made in
    // every file are reported for the first file and set this to 0.
    std::size_t named = 2;  // the file the refusal names
  };
  // In the third file the first entry of share_results is share 4, which is why the messages speak
  // of that share.
  const auto stat = [](Json& shard, std::size_t field) -> Json& { return shard["share_results"][0]["stats"][field]; };
  // These are positions in the stats array and must follow the order in which the shard report
  // writes it. If a figure is inserted before them, the edits would hit other fields.
  constexpr std::size_t kCreditOut = 2, kCreditOutSlot = 3, kCountJackpot1 = 13;
  const std::vector<Case> cases = {
      {"the shard's total paid raised", false, [](Json& j) { j["paid"] = j["paid"].get<std::int64_t>() + 1000000; },
       "states totals that are not the sum of its shares (edited or damaged?)"},
      {"a share's credit out raised", false,
       [&](Json& j) { stat(j, kCreditOut) = stat(j, kCreditOut).get<std::int64_t>() + 1000000; },
       "has impossible figures in share 4: the credits paid are not the sum of their sources (edited or damaged?)"},
      {"a share's line prizes, credit out and return raised alike", false,
       [&](Json& j) {
         // Raising the total together with its source and the returned credits keeps the sums in
         // agreement, so the check on sources passes and the win buckets have to reveal the edit.
         for (const std::size_t field : {kCreditOut, kCreditOutSlot}) {
           stat(j, field) = stat(j, field).get<std::int64_t>() + 1000000;
         }
         j["share_results"][0]["returned"] = j["share_results"][0]["returned"].get<std::int64_t>() + 1000000;
       },
       "has impossible figures in share 4: its win buckets do not add up to its spins (edited or damaged?)"},
      {"fifty jackpots in a share", false, [&](Json& j) { stat(j, kCountJackpot1) = 50; },
       "has impossible figures in share 4: the jackpots paid less than the jackpots won are worth (edited or "
       "damaged?)"},
      {"a negative credit out", false, [&](Json& j) { stat(j, kCreditOut) = -5; }, "has a negative figure: -5"},
      {"a credit out of 1.5e30", false, [&](Json& j) { stat(j, kCreditOut) = 1.5e30; },
       "has a figure that is not a whole number: 1.5e+30"},
      {"a credit out of 2^64 - 1", false, [&](Json& j) { stat(j, kCreditOut) = ~std::uint64_t{0}; },
       "has a figure beyond 63 bits: 18446744073709551615"},
      {"lines 26 everywhere", true, [](Json& j) { j["run"]["lines"] = 26; }, "has 26 lines in its run, outside 1 .. 25",
       0},
      {"bet 0 everywhere", true, [](Json& j) { j["run"]["bet"] = 0; }, "has 0 bet in its run, outside 1 .. 10", 0},
      {"no shares", true, [](Json& j) { j["run"]["shares"] = 0; }, "has 0 shares in its run, outside 1 .. 1000000", 0},
      {"no spins", true, [](Json& j) { j["run"]["spins"] = 0; }, "has 0 spins in its run, outside 1 .. 10000000000000",
       0},
      {"10^18 shards", true, [](Json& j) { j["run"]["shards"] = std::uint64_t{1'000'000'000'000'000'000}; },
       "has 1000000000000000000 shards in its run, outside 1 .. 6", 0},
      {"2^64 - 1 shards", true, [](Json& j) { j["run"]["shards"] = ~std::uint64_t{0}; },
       "has a figure beyond 63 bits: 18446744073709551615", 0},
      {"another seed everywhere", true, [](Json& j) { j["run"]["seed"] = 78; },
       "holds figures that its run does not play: the first "},
      {"sena off everywhere", true, [](Json& j) { j["run"]["sena"] = false; },
       "holds figures that its run does not play: the first "},
      {"bet 2 everywhere", true, [](Json& j) { j["run"]["bet"] = 2; }, "has impossible figures in share 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> files;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // Parsing the kept text again for each case stops one case's edit from carrying over into
      // the next.
      Json shard = Json::parse(texts[k]);
      if (c.everyFile || k == 2) c.edit(shard);
      // A plain nlohmann::json sorts its keys, so even the unedited shards are written in another
      // key order than the report's. The merge has to find its fields by name.
      files.push_back(write("edited" + std::to_string(k) + ".json", shard.dump()));
    }
    const std::string message = refusal(files);
    const std::string named = "merge: '" + files[c.named] + "' ";
    // Only the beginning is compared, so a case may leave off the part of its message that depends
    // on the figures, as those ending in "the first " do.
    EXPECT_EQ(message.substr(0, std::min(message.size(), named.size() + c.message.size())), named + c.message);
  }
  EXPECT_EQ(refusal({write("a.json", texts[0]), write("b.json", texts[1]), write("c.json", texts[2])}), "");
}

// A shard count beyond the files given is refused before anything of its size is allocated.
TEST_F(ShardFiles, MoreShardsThanFilesAreNamedAsMissing) {
  // A thousand shares over a thousand shards leave one share, about 30 spins, in each, which keeps
  // this single report small.
  const SeededRun run = smallRun(1000);
  const std::string text = shardText(run, 1000, 3);
  // The message lists the first ten missing shards, passing over 3, and then breaks off with dots,
  // so its length does not grow with the shard count.
  EXPECT_EQ(refusal({write("only.json", text)}),
            "merge: shards 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, ... of 1000 are missing");
}

}  // namespace
}  // namespace slotsim
