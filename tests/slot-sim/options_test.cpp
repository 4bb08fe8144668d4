/*
 * Checks how the command lines of slot-sim and its merge, par and tune commands become options.
 * Each test builds an argument list as main would get it, parses it, and looks at the outcome,
 * which holds either the options or an exit code with an error or help text. Accepted lines are
 * checked field by field, including the defaults of flags not given. Refused ones are compared
 * with the exact error line, so a changed wording has to be changed here as well.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slotsim {
namespace {

// The program name is put in front first, because the pointers collected afterwards refer to the
// strings in args and a later insertion would leave them dangling. The 12 is the thread count used
// when --threads is not given.
ParseOutcome parse(std::vector<std::string> args) {
  args.insert(args.begin(), "slot-sim");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), 12);
}

TEST(OptionsTest, DefaultsAndEveryFlag) {
  const ParseOutcome defaults = parse({});
  // An ASSERT is used because the lines below read through the optional, which is undefined when
  // it is empty. The tests that follow do the same before they look at fields.
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->spins, 1'000'000u);
  EXPECT_EQ(defaults.options->lines, 25);
  EXPECT_EQ(defaults.options->bet, 6);
  EXPECT_EQ(defaults.options->threads, 12);
  // An empty seed is how the caller learns that none was asked for, which 0 could not express
  // because 0 is a valid seed.
  EXPECT_FALSE(defaults.options->seed);
  EXPECT_FALSE(defaults.options->sena || defaults.options->badLuck || defaults.options->json);

  const ParseOutcome all = parse({"--spins", "500", "--lines=1", "--bet", "10", "--threads", "3", "--seed",
                                  "9007199254740991", "--sena", "--bad-luck", "--json"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->spins, 500u);
  EXPECT_EQ(all.options->lines, 1);
  EXPECT_EQ(all.options->bet, 10);
  EXPECT_EQ(all.options->threads, 3);
  EXPECT_EQ(all.options->seed, 9007199254740991u);
  // Three threads at four shares each make 12. The same number in parse is the default thread
  // count.
  EXPECT_EQ(all.options->shares, 12u) << "four per thread";
  EXPECT_TRUE(all.options->sena && all.options->badLuck && all.options->json);
}

TEST(OptionsTest, HelpExitsCleanly) {
  const ParseOutcome help = parse({"--help"});
  // Help leaves the options empty just as an error does. The caller has to tell the two apart by
  // the exit code, 0 here and 2 for a bad flag, or by the empty error text.
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.help.find("--spins"), std::string::npos);
  EXPECT_NE(help.help.find("1 to 10000000000000"), std::string::npos) << "the bound on --spins";
  EXPECT_TRUE(help.error.empty());
}

struct BadFlag {
  // The arguments are given without the program name, which parse adds.
  std::vector<std::string> args;
  std::string message;  // the whole line on stderr
};

// Besides the range of each value, the table holds the rules between flags: which need another
// one, such as --shard with --seed or --sessions with --credit, and which exclude each other. A
// flag given twice is refused even when both values agree, as with --spins=5.
TEST(OptionsTest, BadFlagsGiveOneLineNamingTheFlagAndExitCode2) {
  // After --spins, "-5" is taken as a value and fails the range, while "--seed" is taken as the
  // next flag, so --spins lacks its value. Quoted input is cut at 80 characters and marked with
  // dots: 200 sevens show as 80, and 81 letters are the shortest text to be cut. For an unknown
  // flag the two dashes count, which leaves 78 letters.
  const std::vector<BadFlag> cases = {
      {{"--lines", "30"}, "slot-sim: --lines: must be between 1 and 25 (got 30)"},
      {{"--lines", "0"}, "slot-sim: --lines: must be between 1 and 25 (got 0)"},
      {{"--bet", "11"}, "slot-sim: --bet: must be between 1 and 10 (got 11)"},
      {{"--bet=-1"}, "slot-sim: --bet: must be between 1 and 10 (got -1)"},
      {{"--spins", "0"}, "slot-sim: --spins: must be between 1 and 10000000000000 (got 0)"},
      {{"--spins", "-5"}, "slot-sim: --spins: must be between 1 and 10000000000000 (got -5)"},
      {{"--threads", "0"}, "slot-sim: --threads: must be between 1 and 1024 (got 0)"},
      {{"--threads=-2"}, "slot-sim: --threads: must be between 1 and 1024 (got -2)"},
      {{"--spins", "12abc"}, "slot-sim: --spins: not a whole number (got '12abc')"},
      {{"--bet", "2.5"}, "slot-sim: --bet: not a whole number (got '2.5')"},
      {{"--seed", "-1"}, "slot-sim: --seed: a seed is a whole number from 0 to 2^53 - 1 = 9007199254740991 (got '-1')"},
      {{"--seed", "9007199254740992"},
       "slot-sim: --seed: a seed is a whole number from 0 to 2^53 - 1 = 9007199254740991 (got '9007199254740992')"},
      {{"--seed", "x"}, "slot-sim: --seed: a seed is a whole number from 0 to 2^53 - 1 = 9007199254740991 (got 'x')"},
      {{"--seed="}, "slot-sim: --seed: needs one value"},
      {{"--spins"}, "slot-sim: --spins: needs one value"},
      {{"--spins", "99999999999999999999"}, "slot-sim: --spins: too large (got 99999999999999999999)"},
      {{"--spins", "10000000000001"}, "slot-sim: --spins: must be between 1 and 10000000000000 (got 10000000000001)"},
      {{"--spins", "5", "--spins", "6"}, "slot-sim: --spins given twice"},
      {{"--spins=5", "--spins=5"}, "slot-sim: --spins given twice"},
      {{"--json", "--json"}, "slot-sim: --json given twice"},
      {{"--spins", "--seed", "5"}, "slot-sim: --spins: needs one value"},
      {{"--spins", "5", "--"}, "slot-sim: --: slot-sim takes no arguments after '--'"},
      {{"--", "--spins", "5"}, "slot-sim: --: slot-sim takes no arguments after '--'"},
      {{"--bet", std::string(200, '7')}, "slot-sim: --bet: too large (got " + std::string(80, '7') + "...)"},
      {{"--lines", std::string(81, 'x')},
       "slot-sim: --lines: not a whole number (got '" + std::string(80, 'x') + "...')"},
      {{"--" + std::string(100, 'z')}, "slot-sim: --" + std::string(78, 'z') + "...: unknown flag"},
      // Cluster runs.
      {{"--shard", "3/3", "--seed", "1"}, "slot-sim: --shard: index 3 is out of range for 3 shards (0 to 2)"},
      {{"--shard", "0/0", "--seed", "1"}, "slot-sim: --shard: the shard count must be between 1 and 1000000 (got 0)"},
      {{"--shard", "1-3", "--seed", "1"}, "slot-sim: --shard: must be K/N, part K of N counted from 0 (got '1-3')"},
      {{"--shard", "/3", "--seed", "1"}, "slot-sim: --shard: must be K/N, part K of N counted from 0 (got '/3')"},
      {{"--shard", "-1/3", "--seed", "1"}, "slot-sim: --shard: must be K/N, part K of N counted from 0 (got '-1/3')"},
      {{"--shard", "1/3"}, "slot-sim: --shard: needs --seed, the same on every shard"},
      {{"--shard", "1/3", "--seed", "1", "--sweep"}, "slot-sim: --shard: only for one long run"},
      {{"--shard", "1/4", "--seed", "1", "--shares", "3"},
       "slot-sim: --shares: must be at least the shard count 4 (got 3)"},
      {{"--shares", "0"}, "slot-sim: --shares: must be between 1 and 1000000 (got 0)"},
      {{"--shard", "1/3", "--seed", "1", "--plot", "a.png"}, "slot-sim: --plot: not with --shard: plot the merged run"},
      // Sweeps.
      {{"--csv"}, "slot-sim: --csv: only with --sweep"},
      {{"--sweep", "--csv", "--json"}, "slot-sim: --csv: not with --json"},
      {{"--return-table"}, "slot-sim: --return-table: only with --sweep"},
      {{"--sweep", "--return-table", "--csv"}, "slot-sim: --return-table: not with --json or --csv"},
      {{"--sweep", "--return-table", "--sena"},
       "slot-sim: --return-table: not with --sena or --bad-luck: the game plays without them"},
      {{"--sweep", "--plot", "a.svg"}, "slot-sim: --plot: not with --sweep"},
      {{"--max-half-width", "0.003"}, "slot-sim: --max-half-width: only with --sweep"},
      {{"--sweep", "--max-half-width", "0"}, "slot-sim: --max-half-width: must lie between 0 and 1 (got 0)"},
      {{"--sweep", "--max-half-width", "x"}, "slot-sim: --max-half-width: not a number (got 'x')"},
      {{"--sweep", "--sessions", "5", "--credit", "100"}, "slot-sim: --sweep: not with --sessions"},
      // Sessions.
      {{"--sessions", "5"}, "slot-sim: --sessions: needs --credit, the credit each session starts with"},
      {{"--sessions", "0", "--credit", "100"}, "slot-sim: --sessions: must be between 1 and 10000000 (got 0)"},
      {{"--sessions", "5", "--credit", "0"}, "slot-sim: --credit: must be between 1 and 4294967295 (got 0)"},
      {{"--sessions", "5", "--credit", "4294967296"},
       "slot-sim: --credit: must be between 1 and 4294967295 (got 4294967296)"},
      {{"--sessions", "5", "--credit", "9", "--max-spins", "0"},
       "slot-sim: --max-spins: must be between 1 and 10000000000000 (got 0)"},
      {{"--sessions", "5", "--credit", "9", "--spins", "9"},
       "slot-sim: --spins: not with --sessions (a session ends at --max-spins)"},
      {{"--credit", "100"}, "slot-sim: --credit: only with --sessions"},
      {{"--sessions", "5", "--credit", "9", "--shares", "4"},
       "slot-sim: --shares: not with --sessions (each session is its own)"},
      {{"--max-spins", "100"}, "slot-sim: --max-spins: only with --sessions"},
      // Plots.
      {{"--plot", "chart.jpg"}, "slot-sim: --plot: the file name must end in .png or .svg (got 'chart.jpg')"},
      {{"--plot="}, "slot-sim: --plot: needs one value"},
  };
  for (const BadFlag& c : cases) {
    const ParseOutcome outcome = parse(c.args);
    // The expected message is added to the checks to show which row failed, since all rows run
    // through this one loop.
    EXPECT_FALSE(outcome.options) << c.message;
    EXPECT_EQ(outcome.exitCode, 2) << c.message;
    EXPECT_EQ(outcome.error, c.message);
  }
}

TEST(OptionsTest, ClusterSweepAndSessionFlags) {
  const ParseOutcome shard = parse({"--shard", "2/5", "--seed", "9"});
  ASSERT_TRUE(shard.options) << shard.error;
  EXPECT_EQ(shard.options->shard->index, 2u);
  EXPECT_EQ(shard.options->shard->count, 5u);
  // Without --shard the default follows the thread count, and machines with different threads
  // would then divide the run differently. A fixed number per shard gives all of them the same
  // shares: 5 shards times kSharesPerShard.
  EXPECT_EQ(shard.options->shares, 5 * kSharesPerShard) << "the same on every shard, whatever its threads";

  const ParseOutcome sweep = parse({"--sweep", "--csv", "--spins", "100", "--shares", "3"});
  ASSERT_TRUE(sweep.options) << sweep.error;
  EXPECT_TRUE(sweep.options->sweep && sweep.options->csv);
  // A count given with --shares replaces the default, and it may be as small as 3 here because no
  // shard count has to fit into it.
  EXPECT_EQ(sweep.options->shares, 3u);
  // Not given, the limit stays empty. It has no number that means "none", as 0 is itself refused.
  EXPECT_FALSE(sweep.options->maxHalfWidth);
  const ParseOutcome table = parse({"--sweep", "--return-table", "--max-half-width", "0.003"});
  ASSERT_TRUE(table.options) << table.error;
  // Comparing doubles exactly works here because the text and the literal both stand for the
  // double nearest to 0.003.
  EXPECT_EQ(table.options->maxHalfWidth, 0.003);

  const ParseOutcome sessions = parse({"--sessions", "40", "--credit", "5000", "--plot", "s.svg"});
  ASSERT_TRUE(sessions.options) << sessions.error;
  EXPECT_EQ(sessions.options->sessions->count, 40u);
  EXPECT_EQ(sessions.options->sessions->credit, 5000u);
  // The flag --max-spins was not given, so each session gets the default limit of one million
  // spins.
  EXPECT_EQ(sessions.options->sessions->maxSpins, 1'000'000u);
  EXPECT_EQ(sessions.options->plot, "s.svg");
}

TEST(OptionsTest, MergeTakesFilesAndItsOwnFlags) {
  // Here "merge" takes the place of the program name at the front of the arguments. No thread
  // count is passed, unlike in the other parsers.
  const auto parseMerge = [](std::vector<std::string> args) {
    args.insert(args.begin(), "merge");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseMergeOptions(static_cast<int>(argv.size()), argv.data());
  };
  const auto merged = parseMerge({"a.json", "b.json", "--json", "--plot", "m.png"});
  ASSERT_TRUE(merged.options) << merged.error;
  // The files keep the order in which they were given, and flags after them are not mistaken for
  // files.
  EXPECT_EQ(merged.options->files, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(merged.options->json);
  EXPECT_EQ(merged.options->plot, "m.png");
  EXPECT_EQ(parseMerge({}).error, "slot-sim: merge: needs the shard reports, one file per shard");
  EXPECT_EQ(parseMerge({"a.json", "--json", "--json"}).error, "slot-sim: --json given twice");
  EXPECT_EQ(parseMerge({"a.json", "--plot", "m.gif"}).error,
            "slot-sim: --plot: the file name must end in .png or .svg (got 'm.gif')");
  EXPECT_EQ(parseMerge({"a.json", "--", "b.json"}).error, "slot-sim: --: slot-sim takes no arguments after '--'");
  // The flag --spins exists for a run but not for a merge, whose runs are already played, so here
  // it is refused like an unknown one.
  EXPECT_EQ(parseMerge({"a.json", "--spins", "5"}).exitCode, 2);
}

TEST(OptionsTest, FlagsOutsideTheProgramAreRefusedByName) {
  // Three kinds of refusal share these checks: a flag that does not exist, one without its value,
  // and a switch that was given a value it does not take.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--turbo"}, {"--spins"}, {"--json=maybe"}}) {
    const ParseOutcome outcome = parse(args);
    EXPECT_FALSE(outcome.options);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << outcome.error;
    EXPECT_TRUE(outcome.error.starts_with("slot-sim: ")) << outcome.error;
    // Only the part before an equals sign has to appear, so "--json=maybe" is looked up as
    // "--json". Without an equals sign, find returns npos and substr keeps the whole argument.
    EXPECT_NE(outcome.error.find(args[0].substr(0, args[0].find('='))), std::string::npos) << outcome.error;
  }
  EXPECT_EQ(parse({"--turbo"}).error, "slot-sim: --turbo: unknown flag");
  EXPECT_EQ(parse({"--spins", "5", "more"}).error, "slot-sim: more: unexpected argument");
}

}  // namespace
}  // namespace slotsim

namespace slotsim {
namespace {

// Does for tune what parse does for the main command, with "tune" in the place of the program name
// and again 12 as the default thread count.
Parsed<TuneOptions> parseTune(std::vector<std::string> args) {
  args.insert(args.begin(), "tune");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseTuneOptions(static_cast<int>(argv.size()), argv.data(), 12);
}

TEST(OptionsTest, ParTakesTheMathsASettingAndARun) {
  const auto parsePar = [](std::vector<std::string> args) {
    args.insert(args.begin(), "par");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseParOptions(static_cast<int>(argv.size()), argv.data(), 12);
  };
  // None of the values given here equals its default, so a flag that was accepted but not stored
  // would show up in the checks below.
  const auto all = parsePar({"--math",   "m.json", "--lines",  "20",         "--bet",     "2",      "--spins",    "500",
                             "--seed",   "4",      "--shares", "8",          "--threads", "3",      "--sessions", "70",
                             "--credit", "900",    "--sena",   "--bad-luck", "--json",    "--plot", "p.svg"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->mathFile, "m.json");
  EXPECT_EQ(all.options->lines, 20);
  EXPECT_EQ(all.options->bet, 2);
  EXPECT_EQ(all.options->spins, 500u);
  EXPECT_EQ(all.options->seed, 4u);
  EXPECT_EQ(all.options->shares, 8u);
  EXPECT_EQ(all.options->threads, 3);
  EXPECT_EQ(all.options->sessions, 70u);
  EXPECT_EQ(all.options->credit, 900u);
  EXPECT_TRUE(all.options->sena && all.options->badLuck && all.options->json);
  EXPECT_EQ(all.options->plot, "p.svg");
  const auto defaults = parsePar({});
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_TRUE(defaults.options->mathFile.empty());
  EXPECT_EQ(defaults.options->lines, 25);
  EXPECT_EQ(defaults.options->bet, 6);
  // Unlike a plain run, par does not derive its shares from the threads: four for each of the 12
  // threads would be 48.
  EXPECT_EQ(defaults.options->shares, 64u);
  // The parser leaves 0 when no credit is given, so the code using it must turn this into an
  // amount before it plays a session.
  EXPECT_EQ(defaults.options->credit, 0u) << "a hundred stakes";
  EXPECT_EQ(defaults.options->threads, 12);
  const auto bad = parsePar({"--bet", "0"});
  EXPECT_FALSE(bad.options);
  EXPECT_EQ(bad.error, "slot-sim: --bet: must be between 1 and 10 (got 0)");
}

TEST(OptionsTest, TuneTakesAFileATargetAPathAndARun) {
  // The flag --range takes the two arguments that follow it, and --tolerance after them must be
  // read as a new flag again.
  const auto all = parseTune({"--math",      "m.json",    "--target-rtp",
                              "0.95",        "--vary",    "paytable[4].prize",
                              "--range",     "100",       "300",
                              "--tolerance", "0.01",      "--out",
                              "t.json",      "--lines",   "20",
                              "--bet",       "2",         "--seed",
                              "3",           "--threads", "5",
                              "--sena"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->mathFile, "m.json");
  EXPECT_EQ(all.options->targetRtp, 0.95);
  EXPECT_EQ(all.options->vary, "paytable[4].prize");
  // The two bounds are kept in the order given, low before high. The reverse order is refused in
  // the table below.
  EXPECT_EQ(all.options->range, (std::array<double, 2>{100, 300}));
  EXPECT_EQ(all.options->tolerance, 0.01);
  EXPECT_EQ(all.options->out, "t.json");
  EXPECT_EQ(all.options->lines, 20);
  EXPECT_EQ(all.options->bet, 2);
  EXPECT_EQ(all.options->seed, 3u);
  EXPECT_EQ(all.options->threads, 5);
  EXPECT_TRUE(all.options->sena);
  // These three flags are the smallest accepted set. The range stays empty when it is not given,
  // so the code that tunes has to deal with its absence.
  const auto defaults = parseTune({"--math", "m.json", "--target-rtp", "1", "--vary", "sena.prize"});
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_FALSE(defaults.options->range);
  EXPECT_EQ(defaults.options->tolerance, 0.002);
  EXPECT_EQ(defaults.options->threads, 12);

  // This local type hides the one of the same name used by the earlier tests, and the table below
  // uses this one.
  struct BadFlag {
    std::vector<std::string> args;
    std::string message;
  };
  // Apart from the first row, which leaves out --math, each row gives all the required flags and
  // has one bad value, so the message can only be about that value.
  const std::vector<BadFlag> cases = {
      {{"--target-rtp", "0.9", "--vary", "x"}, "slot-sim: --math is required"},
      {{"--math", "m", "--target-rtp", "abc", "--vary", "x"}, "slot-sim: --target-rtp: not a number (got 'abc')"},
      {{"--math", "m", "--target-rtp", "-1", "--vary", "x"}, "slot-sim: --target-rtp: must be above 0"},
      {{"--math", "m", "--target-rtp", "1", "--vary", "x", "--range", "5", "2"},
       "slot-sim: --range: LO must be below HI"},
      {{"--math", "m", "--target-rtp", "1", "--vary", "x", "--tolerance", "0"},
       "slot-sim: --tolerance: must be above 0"},
      {{"--math", "m", "--target-rtp", "1", "--vary", "x", "--lines", "26"},
       "slot-sim: --lines: must be between 1 and 25 (got 26)"},
  };
  for (const BadFlag& c : cases) {
    const auto outcome = parseTune(c.args);
    EXPECT_FALSE(outcome.options) << c.message;
    EXPECT_EQ(outcome.exitCode, 2) << c.message;
    // The whole line is compared, including the program name in front, which stays "slot-sim"
    // although the first argument was "tune".
    EXPECT_EQ(outcome.error, c.message);
  }
}

}  // namespace
}  // namespace slotsim
