#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slotsim {
namespace {

ParseOutcome parse(std::vector<std::string> args) {
  args.insert(args.begin(), "slot-sim");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), 12);
}

TEST(OptionsTest, DefaultsAndEveryFlag) {
  const ParseOutcome defaults = parse({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->spins, 1'000'000u);
  EXPECT_EQ(defaults.options->lines, 25);
  EXPECT_EQ(defaults.options->bet, 6);
  EXPECT_EQ(defaults.options->threads, 12);
  EXPECT_FALSE(defaults.options->seed);
  EXPECT_FALSE(defaults.options->sena || defaults.options->badLuck || defaults.options->json);

  const ParseOutcome all = parse({"--spins", "500", "--lines=1", "--bet", "10", "--threads", "3", "--seed",
                                  "18446744073709551615", "--sena", "--bad-luck", "--json"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->spins, 500u);
  EXPECT_EQ(all.options->lines, 1);
  EXPECT_EQ(all.options->bet, 10);
  EXPECT_EQ(all.options->threads, 3);
  EXPECT_EQ(all.options->seed, 18446744073709551615u);
  EXPECT_TRUE(all.options->sena && all.options->badLuck && all.options->json);
}

TEST(OptionsTest, HelpExitsCleanly) {
  const ParseOutcome help = parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.help.find("--spins"), std::string::npos);
  EXPECT_TRUE(help.error.empty());
}

struct BadFlag {
  std::vector<std::string> args;
  std::string message;  // the whole line on stderr
};

TEST(OptionsTest, BadFlagsGiveOneLineNamingTheFlagAndExitCode2) {
  const std::vector<BadFlag> cases = {
      {{"--lines", "30"}, "slot-sim: --lines: must be between 1 and 25 (got 30)"},
      {{"--lines", "0"}, "slot-sim: --lines: must be between 1 and 25 (got 0)"},
      {{"--bet", "11"}, "slot-sim: --bet: must be between 1 and 10 (got 11)"},
      {{"--bet=-1"}, "slot-sim: --bet: must be between 1 and 10 (got -1)"},
      {{"--spins", "0"}, "slot-sim: --spins: must be at least 1 (got 0)"},
      {{"--spins", "-5"}, "slot-sim: --spins: must be at least 1 (got -5)"},
      {{"--threads", "0"}, "slot-sim: --threads: must be between 1 and 1024 (got 0)"},
      {{"--threads=-2"}, "slot-sim: --threads: must be between 1 and 1024 (got -2)"},
      {{"--spins", "12abc"}, "slot-sim: --spins: not a whole number (got '12abc')"},
      {{"--bet", "2.5"}, "slot-sim: --bet: not a whole number (got '2.5')"},
      {{"--seed", "-1"}, "slot-sim: --seed: not a whole number (got '-1')"},
      {{"--seed="}, "slot-sim: --seed: needs one value"},
      {{"--spins"}, "slot-sim: --spins: needs one value"},
      {{"--spins", "99999999999999999999"}, "slot-sim: --spins: too large (got 99999999999999999999)"},
  };
  for (const BadFlag& c : cases) {
    const ParseOutcome outcome = parse(c.args);
    EXPECT_FALSE(outcome.options) << c.message;
    EXPECT_EQ(outcome.exitCode, 2) << c.message;
    EXPECT_EQ(outcome.error, c.message);
  }
}

TEST(OptionsTest, FlagsOutsideTheProgramAreRefusedByName) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--turbo"}, {"--spins"}, {"--json=maybe"}}) {
    const ParseOutcome outcome = parse(args);
    EXPECT_FALSE(outcome.options);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << outcome.error;
    EXPECT_TRUE(outcome.error.starts_with("slot-sim: ")) << outcome.error;
    EXPECT_NE(outcome.error.find(args[0].substr(0, args[0].find('='))), std::string::npos) << outcome.error;
  }
  EXPECT_EQ(parse({"--turbo"}).error, "slot-sim: --turbo: unknown flag");
  EXPECT_EQ(parse({"--spins", "5", "more"}).error, "slot-sim: more: unexpected argument");
}

}  // namespace
}  // namespace slotsim
