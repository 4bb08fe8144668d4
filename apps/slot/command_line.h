#pragma once
// The game's command line.

#include <optional>
#include <string>

namespace slot_app {

struct Options {
  bool fullscreen = false;
  std::string dataDir;      // "" for the per-user data folder
  std::string artSheet;     // "" when not asked for
  std::string soundSheet;   // "" when not asked for
  std::string screenShots;  // "" when not asked for
  std::string tourOnly;     // with screenShots: the stages' name prefix; "" for every stage
  std::string language;     // "" for the device's; else en, pt or es
  bool badLuck = false;     // the engine's switches for this run
  bool sena = false;
  bool simulator = false;
  std::string mathFile;     // a designer's variant of the maths, played on a game in memory; "" for the game's
  std::string testBonuses;  // the window test's forced rounds; "" for players
};

// Either options to run with, or what to print and the exit code to leave with (0 after
// --help or --version, whose text is in `help`; 2 after a bad flag, whose one-line message is
// in `error`). Messages start with programName().
struct ParsedCommandLine {
  std::optional<Options> options;
  int exitCode = 0;
  std::string help;
  std::string error;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace slot_app
