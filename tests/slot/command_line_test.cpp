/*
 * Pins the three outcomes of parsing a command line: filled options, a text to print with exit
 * code 0, or a one-line error with exit code 2. In the last two the options are empty, which is
 * how a caller tells them from a normal start. Most cases go through a helper that supplies the
 * program name; those about the name itself build their own argument array.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace slot_app {
namespace {

// The pointers are taken only after the program name is inserted, since the insertion can move the
// strings. They die with args on return, so the parsed result has to own its texts. The array has
// no closing null pointer: the parser must go by the count.
ParsedCommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "slot");
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(SlotCommandLine, TakesEachFlag) {
  const ParsedCommandLine parsed =
      parse({"--fullscreen", "--data-dir", "saves", "--art-sheet", "a.png", "--sound-sheet", "sounds"});
  // Stops the test here on failure, because the lines below dereference the options.
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->fullscreen);
  EXPECT_EQ(parsed.options->dataDir, "saves");
  EXPECT_EQ(parsed.options->artSheet, "a.png");
  EXPECT_EQ(parsed.options->soundSheet, "sounds");

  const ParsedCommandLine none = parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->fullscreen);
  EXPECT_EQ(none.options->dataDir, "");
}

TEST(SlotCommandLine, HelpExitsWithZero) {
  const ParsedCommandLine parsed = parse({"--help"});
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_NE(parsed.help.find("--data-dir DIR"), std::string::npos) << parsed.help;
}

// The name shown is the last part of the path the program was started by, in the usage line and in
// error messages alike.
TEST(SlotCommandLine, HelpNamesTheProgramAsItWasStarted) {
  const char* const installed[] = {"/usr/bin/samba-selva", "--help"};
  const std::string help = parseCommandLine(2, installed).help;
  EXPECT_NE(help.find("Usage: samba-selva [OPTIONS]"), std::string::npos) << help;
  EXPECT_EQ(help.find("/usr/bin"), std::string::npos) << help;
  EXPECT_NE(parse({"--help"}).help.find("Usage: slot [OPTIONS]"), std::string::npos);

  const char* const mistaken[] = {"/usr/games/samba-selva", "--bogus"};
  EXPECT_EQ(parseCommandLine(2, mistaken).error, "samba-selva: --bogus: unknown flag");
}

TEST(SlotCommandLine, VersionPrintsTheNameAndVersionAndExitsWithZero) {
  for (const char* const program : {"slot", "/usr/games/samba-selva"}) {
    // The version is asked for last, after a valid flag, and still wins: no options come back.
    const char* const argv[] = {program, "--data-dir", "saves", "--version"};
    const ParsedCommandLine parsed = parseCommandLine(4, argv);
    EXPECT_FALSE(parsed.options) << program;
    EXPECT_EQ(parsed.exitCode, 0) << program;
    // With no slash, rfind returns npos and adding 1 wraps to 0, so "slot" is kept whole.
    const std::string name = std::string(program).substr(std::string(program).rfind('/') + 1);
    // The match covers the whole text, closing newline included. The git part is optional, so a
    // build without a commit id passes too.
    EXPECT_TRUE(std::regex_match(parsed.help, std::regex(name + " " SLOT_VERSION "( \\(git [0-9a-f]{12}(-dirty)?\\))?\n")))
        << parsed.help;
  }
}

TEST(SlotCommandLine, TourOnlyNarrowsTheScreenShots) {
  const ParsedCommandLine parsed = parse({"--screen-shots", "shots", "--tour-only", "MainMenu-en"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->screenShots, "shots");
  EXPECT_EQ(parsed.options->tourOnly, "MainMenu-en");
}

TEST(SlotCommandLine, EveryMistakeGetsOneLineAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 202 characters in all; the error keeps the first 80, the two dashes and 78 x's, then adds
  // three dots.
  const std::string longFlag = "--" + std::string(200, 'x');
  // Errors are compared in full, so a change of wording must be made here too. An empty value
  // after a space is reported differently from a missing one. Control characters come back
  // escaped, a newline as a backslash and an n, which keeps each error on one line. A word
  // starting with two dashes is taken for a flag, not for the value of the flag before it.
  const Case cases[] = {
      {{"--fulscreen"}, "slot: --fulscreen: unknown flag"},
      {{"saves"}, "slot: saves: unexpected argument"},
      {{"--fullscreen", "--fullscreen"}, "slot: --fullscreen given twice"},
      {{"--data-dir", "a", "--data-dir", "b"}, "slot: --data-dir given twice"},
      {{"--art-sheet", "a.png", "--art-sheet", "a.png"}, "slot: --art-sheet given twice"},
      {{"--data-dir"}, "slot: --data-dir needs a value"},
      {{"--data-dir="}, "slot: --data-dir needs a value"},
      {{"--data-dir", "--fullscreen"}, "slot: --data-dir needs a value (got --fullscreen)"},
      {{"--data-dir", ""}, "slot: --data-dir: needs a name, not an empty one"},
      {{"--sound-sheet", ""}, "slot: --sound-sheet: needs a name, not an empty one"},
      {{"--tour-only", "MainMenu"}, "slot: --tour-only requires --screen-shots"},
      {{"--", "--fullscreen"}, "slot: --: the game takes only the flags listed by --help"},
      {{longFlag}, "slot: " + longFlag.substr(0, 80) + "...: unknown flag"},
      {{"--fu\nll"}, "slot: --fu\\nll: unknown flag"},
      {{"--lang", "e\nn"}, "slot: unknown language 'e\\nn' for --lang: use en, pt or es"},
      {{"--data-dir", "--\r\x01"}, "slot: --data-dir needs a value (got --\\r\\x01)"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.exitCode, 2) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace slot_app
