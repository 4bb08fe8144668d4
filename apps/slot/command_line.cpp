/*
 * Turns argv into either options to run with or a text and exit code to leave with. The flags are
 * declared on a CLI11 app that writes into a local Options; after parsing, checks made here refuse
 * repeats, empty values and unknown languages. CLI11's errors and those of the checks end in the
 * handlers of one try block, which set exit code 2 and a message that starts with the program's
 * name. The options are copied into the result only once the checks have passed, so a refused
 * command line never yields options.
 */
#include "command_line.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <stdexcept>
#include <vector>

#include "platform/services/printable.h"
#include "program_name.h"
#include "version.h"

namespace slot_app {
namespace {

// An argument as an error line shows it: long ones are cut.
std::string shown(const std::string& argument) {
  // Counted in bytes: an argument of exactly 80 is shown whole, one of 81 as its first 80 followed
  // by "...".
  constexpr std::size_t kMaxShown = 80;
  return argument.size() <= kMaxShown ? argument : argument.substr(0, kMaxShown) + "...";
}

// Thrown by the checks here so that they leave through the same try block as CLI11's errors. It is
// not a CLI::ParseError, so it needs a handler of its own.
struct FlagError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A flag given a value must have one that is not empty and not the next flag.
void checkValue(const CLI::Option& option, const std::string& value) {
  // A flag that was not given leaves its target at "", which must not be refused as an empty
  // value.
  if (option.count() == 0) return;
  if (value.empty()) throw FlagError(fmt::format("{}: needs a name, not an empty one", option.get_name()));
  // In `--data-dir --sena`, CLI11 takes "--sena" as the folder, and this check refuses it. A name
  // that really starts with two dashes can still be given as "./--name".
  if (value.starts_with("--"))
    throw FlagError(fmt::format("{} needs a value (got {})", option.get_name(), shown(value)));
}

// A "--" anywhere among the leftovers takes precedence; otherwise only the first leftover is
// named, "-x" as an unknown flag and "foo" as an unexpected argument. An empty list shows "?".
std::string extrasError(const std::vector<std::string>& extras) {
  for (const std::string& extra : extras) {
    if (extra == "--") return "--: the game takes only the flags listed by --help";
  }
  const std::string first = extras.empty() ? "?" : extras.front();
  return fmt::format("{}: {}", shown(first), first.starts_with("-") ? "unknown flag" : "unexpected argument");
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
  const std::string program = startedAs(argc, argv);
  CLI::App app{"Samba Selva: a five-reel video slot machine played with free credits.", program};
  Options options;
  bool version = false;
  app.add_flag("--version", version, "Print the game's name, version and commit and exit");
  // The options that the repeat check below goes through; --version is not among them. The app
  // owns these pointers, so they are valid only while it lives.
  std::vector<CLI::Option*> all;
  all.push_back(app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles it)"));
  CLI::Option* dataDir =
      app.add_option("--data-dir", options.dataDir, "Keep the saved game, the log and the picture cache in DIR")
          ->type_name("DIR");
  CLI::Option* artSheet =
      app.add_option("--art-sheet", options.artSheet, "Write every sprite onto one PNG and exit (no display needed)")
          ->type_name("FILE.png");
  CLI::Option* soundSheet =
      app.add_option("--sound-sheet", options.soundSheet, "Write every sound as a WAV file into DIR and exit")
          ->type_name("DIR");
  CLI::Option* screenShots =
      app.add_option(
             "--screen-shots", options.screenShots,
             "Play a scripted tour of every screen with no display, write a PNG of each stage into DIR and exit")
          ->type_name("DIR");
  // Given without --screen-shots, this makes CLI11 raise a ParseError, which the general handler
  // below reports with exit code 2.
  CLI::Option* tourOnly =
      app.add_option("--tour-only", options.tourOnly, "Only the stages whose names start with NAME, as in MainMenu-en")
          ->type_name("NAME")
          ->needs(screenShots);
  CLI::Option* language =
      app.add_option("--lang", options.language,
                     "Play in this language for this run, over the device's and the one chosen in the game")
          ->type_name("en|pt|es");
  all.push_back(
      app.add_flag("--bad-luck", options.badLuck,
                   "Count losing spins at 25 lines and pay the black cat's prizes for this run (off by default)"));
  all.push_back(
      app.add_flag("--sena", options.sena, "Draw a sena ball on every spin at 25 lines for this run (off by default)"));
  all.push_back(app.add_flag("--simulator", options.simulator,
                             "The spin control runs the unattended simulator (statistics in the log) on a throwaway "
                             "game in memory: the saved game is never opened or changed"));
  CLI::Option* math =
      app.add_option("--math", options.mathFile,
                     "Play the maths of this math file (slot-sim math --dump writes one) on a throwaway "
                     "game in memory: the saved game is never opened or changed")
          ->type_name("FILE");
  // For the window test only, never for players: hidden from --help, and played on a game in memory.
  CLI::Option* testBonuses = app.add_option("--test-bonuses", options.testBonuses)->group("");
  // Under CLI11's default policy, a repeated option would raise ArgumentMismatch, and the handler
  // below would wrongly report it as a missing value.
  for (CLI::Option* option : {dataDir, artSheet, soundSheet, screenShots, tourOnly, language, math, testBonuses}) {
    // Repeats are counted and refused below, with the flag's name.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    all.push_back(option);
  }

  ParsedCommandLine parsed;
  try {
    app.parse(argc, argv);
    for (const CLI::Option* option : all) {
      if (option->count() > 1) throw FlagError(fmt::format("{} given twice", option->get_name()));
    }
    checkValue(*dataDir, options.dataDir);
    checkValue(*artSheet, options.artSheet);
    checkValue(*soundSheet, options.soundSheet);
    checkValue(*screenShots, options.screenShots);
    checkValue(*tourOnly, options.tourOnly);
    checkValue(*language, options.language);
    checkValue(*testBonuses, options.testBonuses);
    checkValue(*math, options.mathFile);
    // The match is exact, so "EN" is refused too. An empty value has already been turned down by
    // checkValue().
    if (language->count() > 0 && options.language != "en" && options.language != "pt" && options.language != "es")
      throw FlagError(fmt::format("unknown language '{}' for --lang: use en, pt or es", shown(options.language)));
    // Looked at after the checks, so `--version --lang xx` is still an error with exit code 2.
    if (version) {
      parsed.help = slot_version::versionLine(program);
    } else {
      parsed.options = options;
    }
  } catch (const CLI::CallForHelp&) {
    parsed.help = app.help();
  } catch (const CLI::ExtrasError&) {
    parsed.exitCode = 2;
    parsed.error = program + ": " + extrasError(app.remaining());
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 starts the message with the flag's name; the only mismatch left is a missing value.
    const std::string what = e.what();
    parsed.exitCode = 2;
    // A message starting "--lang: " is cut at the colon and becomes "slot: --lang needs a value".
    parsed.error = fmt::format("{}: {} needs a value", program, what.substr(0, what.find(':')));
  } catch (const CLI::ParseError& e) {
    // ParseError is the base of the three CLI11 types caught above, so this handler has to come
    // after them. Only the first line of the text is kept; without a newline, find() returns npos
    // and substr() keeps it all.
    const std::string what = e.what();
    parsed.exitCode = 2;
    parsed.error = fmt::format("{}: {}", program, what.substr(0, what.find('\n')));
  } catch (const FlagError& e) {
    parsed.exitCode = 2;
    parsed.error = fmt::format("{}: {}", program, e.what());
  }
  parsed.error = platform::printable(parsed.error);  // an argument's newline must not split the line
  return parsed;
}

}  // namespace slot_app
