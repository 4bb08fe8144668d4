/*
 * Turns the command lines for a run and for merge, math and tune into option structs, or into a
 * help text or a one-line error with its exit code. Each parser declares its flags to CLI11, with
 * numbers held as text, and then hands parseWith a lambda that converts and cross-checks the
 * values once CLI11 has accepted the line. The helpers throw FlagError for a bad value, and
 * parseWith turns that into an outcome. The lambdas capture the parsers' locals by reference,
 * which holds because parseWith calls them before the parser returns.
 */
#include "options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/slot_defs.h"
#include "platform/services/printable.h"
#include "version.h"

namespace slotsim {
namespace {

// A bad value of one flag; the message names the flag.
struct FlagError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Counted in bytes of the argument itself; the dots that mark a cut come on top.
constexpr std::size_t kQuotedLength = 80;

// True for a minus sign followed by digits alone, such as -5. A lone - or -5x is left to
// wholeNumber. from_chars takes no sign for an unsigned type, so without this test -5 would be
// reported as not a whole number rather than as out of range.
bool looksNegative(const std::string& text) {
  return text.size() > 1 && text[0] == '-' && text.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Takes the text only if from_chars consumes it to the end: 1e6 stops at the e, and an empty text
// or a leading space or plus sign fails at once.
std::uint64_t wholeNumber(const std::string& flag, const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, ec] = std::from_chars(text.data(), end, value);
  // Tested before the general failure, because a long run of digits such as 99999999999999999999
  // is a whole number that merely does not fit 64 bits.
  if (ec == std::errc::result_out_of_range) throw FlagError(fmt::format("{}: too large (got {})", flag, clipped(text)));
  if (ec != std::errc{} || rest != end) {
    throw FlagError(fmt::format("{}: not a whole number (got '{}')", flag, clipped(text)));
  }
  return value;
}

// Both limits are inclusive. Leaving out max means no upper limit and also changes the wording, so
// the message does not quote the largest 64-bit number.
std::uint64_t bounded(const std::string& flag, const std::string& text, std::uint64_t min,
                      std::uint64_t max = std::numeric_limits<std::uint64_t>::max()) {
  const std::string range = max == std::numeric_limits<std::uint64_t>::max()
                                ? fmt::format("must be at least {}", min)
                                : fmt::format("must be between {} and {}", min, max);
  // Builds the error without throwing it, so a negative number and one outside the limits get the
  // same text.
  const auto outOfRange = [&] { return FlagError(fmt::format("{}: {} (got {})", flag, range, clipped(text))); };
  if (looksNegative(text)) throw outOfRange();
  const std::uint64_t value = wholeNumber(flag, text);
  if (value < min || value > max) throw outOfRange();
  return value;
}

// Does not go through bounded: overflow, a sign, stray characters and a value above the limit
// share one message that states the range. 9007199254740991 passes and 9007199254740992 does not.
// On overflow from_chars leaves value at 0, so the ec test is what stops such a seed from being
// taken as 0.
std::uint64_t seedOf(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || rest != end || value > kMaxSeed) {
    throw FlagError(
        fmt::format("--seed: a seed is a whole number from 0 to 2^53 - 1 = {} (got '{}')", kMaxSeed, clipped(text)));
  }
  return value;
}

// Splits at the first slash: 3/8 gives index 3 and count 8, while 8/8 is refused because the
// indexes end at 7.
ShardSpec shardOf(const std::string& text) {
  const std::size_t slash = text.find('/');
  // Reads the characters from `from` up to but not including `to`. An empty piece, as in /4 or 3/,
  // gives nullopt like any other bad number.
  const auto part = [&](std::size_t from, std::size_t to) -> std::optional<std::uint64_t> {
    std::uint64_t value = 0;
    const char* begin = text.data() + from;
    const char* end = text.data() + to;
    const auto [rest, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc{} || rest != end) return std::nullopt;
    return value;
  };
  // With 1/2/3 the count's text is 2/3, which part refuses because it does not parse to its end.
  const auto index = slash == std::string::npos ? std::nullopt : part(0, slash);
  const auto count = slash == std::string::npos ? std::nullopt : part(slash + 1, text.size());
  if (!index || !count) {
    throw FlagError(fmt::format("--shard: must be K/N, part K of N counted from 0 (got '{}')", clipped(text)));
  }
  // Must come before the index test, whose message prints count - 1: a count of 0 would wrap round
  // to the largest 64-bit number there.
  if (*count < 1 || *count > kMaxShares) {
    throw FlagError(fmt::format("--shard: the shard count must be between 1 and {} (got {})", kMaxShares, *count));
  }
  if (*index >= *count) {
    throw FlagError(
        fmt::format("--shard: index {} is out of range for {} shards (0 to {})", *index, *count, *count - 1));
  }
  return {*index, *count};
}

// The test is on the ending alone and is case-sensitive, so chart.PNG is refused. An empty name is
// refused too, which lets parseOptions read a non-empty options.plot as "--plot was given".
std::string plotFile(const std::string& text) {
  if (!text.ends_with(".png") && !text.ends_with(".svg")) {
    throw FlagError(fmt::format("--plot: the file name must end in .png or .svg (got '{}')", clipped(text)));
  }
  return text;
}

// What CLI11 lets through or words unclearly: `--`, a flag given twice, and a flag followed
// by another flag where its value should be.
void checkArguments(const CLI::App& app, int argc, const char* const* argv) {
  // Flag names without their values, so that --bet 5 and --bet=6 count as the same flag.
  std::set<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") throw FlagError("--: slot-sim takes no arguments after '--'");
    // Values and single-dash arguments are passed over here and left to CLI11.
    if (!arg.starts_with("--")) continue;
    // Without an equals sign find returns npos, and substr then takes the whole argument.
    const std::string name = arg.substr(0, arg.find('='));
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr) continue;  // CLI11 names it as unknown
    if (!seen.insert(name).second) throw FlagError(fmt::format("{} given twice", name));
    // A value is either joined by an equals sign or is the next argument, unless that starts with
    // two dashes. A single dash is allowed, so --bet -5 passes this check and bounded can name the
    // range.
    const bool valueFollows = arg.size() > name.size() || (i + 1 < argc && !std::string(argv[i + 1]).starts_with("--"));
    if (option->get_expected_min() > 0 && !valueFollows) throw FlagError(fmt::format("{}: needs one value", name));
  }
}

// CLI11 messages can run over several lines; the simulator prints one.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

template <typename T, typename Build>
Parsed<T> parseWith(CLI::App& app, int argc, const char* const* argv, Build build) {
  Parsed<T> outcome;
  try {
    checkArguments(app, argc, argv);
    app.parse(argc, argv);
    outcome.options = build();
    // An empty result from build means that --version was given. The exit code stays 0.
    if (!outcome.options) outcome.help = slot_version::versionLine("slot-sim");
  } catch (const CLI::CallForHelp&) {
    // CallForHelp, ExtrasError and ArgumentMismatch derive from ParseError, so their handlers must
    // stay above the general one or they would never run.
    outcome.help = app.help();
  } catch (const CLI::ExtrasError&) {
    // Names the first leftover argument alone. The test for empty guards front(), which is
    // undefined on an empty vector.
    const std::string first = app.remaining().empty() ? "?" : app.remaining().front();
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}: {}", clipped(first),
                                first.starts_with("-") ? "unknown flag" : "unexpected argument");
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 starts the message with the flag's name.
    const std::string what = e.what();
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}: needs one value", clipped(what.substr(0, what.find(':'))));
  } catch (const CLI::ParseError& e) {
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}", clipped(firstLine(e.what())));
  } catch (const FlagError& e) {
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}", e.what());
  }
  outcome.error = platform::printable(outcome.error);  // an argument's newline must not split the line
  return outcome;
}

// One flag that only makes sense beside another, or never beside it.
void require(bool given, bool other, const char* flag, const char* what) {
  // Reads as "given implies other". A flag that excludes another passes the negation: require(csv,
  // !json, ...) throws when both are set. The call order decides which conflict is reported first.
  if (given && !other) throw FlagError(fmt::format("{}: {}", flag, what));
}

}  // namespace

// Sits outside the unnamed namespace because the header offers it to other sources. A text of 80
// bytes comes back unchanged; one of 81 becomes its first 80 and three dots.
std::string clipped(const std::string& text) {
  return text.size() <= kQuotedLength ? text : text.substr(0, kQuotedLength) + "...";
}

ParseOutcome parseOptions(int argc, const char* const* argv, int defaultThreads) {
  CLI::App app{
      "Plays the machine for many spins on many threads and reports its return.\n"
      "slot-sim merge FILE... combines the reports of the shards of a cluster run.\n"
      "slot-sim math --dump FILE writes the built-in maths; slot-sim tune finds a value for a target return.",
      "slot-sim"};
  // Numbers are taken as text so that every bad value gets the same kind of message.
  std::string spins = "1000000", lines = std::to_string(engine::kMaxLines), bet = "6",
              threads = std::to_string(defaultThreads), seed, shares, shard, sessions, credit, maxSpins = "1000000",
              plot;
  // The switches and --math write straight into this struct during app.parse; the numbers, the
  // shard and the plot file are set later by the lambda.
  Options options;
  bool version = false;
  app.add_flag("--version", version, "print slot-sim's version and commit and exit");
  // The option pointers are kept because a default text looks the same as a typed one: count()
  // tells whether the flag was on the command line. They belong to app and are valid as long as it
  // lives.
  const auto* spinsGiven =
      app.add_option("--spins", spins,
                     fmt::format("spins to play in all, 1 to {} (10^13: about a day on 15 cores at 8 M spins/s each)",
                                 kMaxSpins))
          ->type_name("N")
          ->capture_default_str();
  app.add_option("--lines", lines, fmt::format("lines played, 1 to {}", engine::kMaxLines))
      ->type_name("L")
      ->capture_default_str();
  app.add_option("--bet", bet, fmt::format("bet per line, 1 to {}", engine::kMaxBet))
      ->type_name("B")
      ->capture_default_str();
  app.add_option("--threads", threads, "worker threads (default: the CPUs this process may use)")->type_name("T");
  const auto* seedGiven =
      app.add_option("--seed", seed, "seed of the run, 0 to 2^53 - 1 (default: drawn and printed)")->type_name("S");
  const auto* sharesGiven =
      app.add_option("--shares", shares,
                     "independent parts of the run; the figures depend on them (default: 4 per thread, 64 per shard)")
          ->type_name("S");
  const auto* shardGiven =
      app.add_option("--shard", shard, "K/N: play only part K (0 .. N-1) of N and print its report for `merge`")
          ->type_name("K/N");
  app.add_flag("--sweep", options.sweep, "run every line count and bet, --spins each, and print a table");
  const auto* sessionsGiven =
      app.add_option("--sessions", sessions, "play this many player sessions instead of one long run")->type_name("M");
  const auto* creditGiven =
      app.add_option("--credit", credit, "credit each session starts with (no top-ups)")->type_name("C");
  const auto* maxSpinsGiven =
      app.add_option("--max-spins", maxSpins, "longest session in spins")->type_name("S")->capture_default_str();
  app.add_flag("--sena", options.sena, "switch the sena draw on");
  app.add_flag("--bad-luck", options.badLuck, "switch the bad-luck count on");
  app.add_flag("--json", options.json, "print one JSON object instead of text");
  app.add_flag("--csv", options.csv, "print the sweep's table as CSV");
  app.add_flag("--return-table", options.returnTable,
               "print the sweep as the game's return table (src/shell/machine_return_table.cpp)");
  app.add_option("--plot", plot, "draw the run's charts into FILE.png or FILE.svg")->type_name("FILE");
  app.add_option("--math", options.math.file, "play the maths of this math file (see `slot-sim math --dump`)")
      ->type_name("FILE");

  // The return type is spelled out because the lambda returns nullopt in one place and Options in
  // another, which deduction would reject.
  return parseWith<Options>(app, argc, argv, [&]() -> std::optional<Options> {
    // Comes before any conversion, so --version together with --spins 0 still prints the version.
    if (version) return std::nullopt;
    options.spins = bounded("--spins", spins, 1, kMaxSpins);
    options.lines = static_cast<int>(bounded("--lines", lines, 1, engine::kMaxLines));
    options.bet = static_cast<int>(bounded("--bet", bet, 1, engine::kMaxBet));
    // The limit of 1024 is applied to the 64-bit value before the cast, so narrowing to int loses
    // nothing.
    options.threads = static_cast<int>(bounded("--threads", threads, 1, kMaxThreads));
    if (seedGiven->count() > 0) options.seed = seedOf(seed);
    if (shardGiven->count() > 0) options.shard = shardOf(shard);
    if (app.get_option("--plot")->count() > 0) options.plot = plotFile(plot);
    // A run without --shard counts as one shard, so the minimum below then never refuses a share
    // count that bounded let through.
    const std::uint64_t shardCount = options.shard ? options.shard->count : 1;
    if (sharesGiven->count() > 0) {
      options.shares = bounded("--shares", shares, 1, kMaxShares);
      // Fewer shares than shards would leave some shard with nothing to play: --shard 0/8 with
      // --shares 4 is refused.
      if (options.shares < shardCount) {
        throw FlagError(
            fmt::format("--shares: must be at least the shard count {} (got {})", shardCount, options.shares));
      }
    } else {
      // For a shard the default leaves the thread count out, so machines with different CPU counts
      // still agree on how the run is divided: 8 shards give 512 shares. A plain run on 15 threads
      // gets 60.
      options.shares = options.shard ? kSharesPerShard * shardCount : 4 * static_cast<std::uint64_t>(options.threads);
    }
    if (sessionsGiven->count() > 0) {
      // --credit has no default and so must be typed, while --max-spins falls back on its own.
      if (creditGiven->count() == 0) throw FlagError("--sessions: needs --credit, the credit each session starts with");
      // The limit on the credit is the largest 32-bit value, so the cast keeps it whole. The
      // braces evaluate left to right, which makes --sessions the first to be reported if several
      // are bad.
      options.sessions = SessionSpec{bounded("--sessions", sessions, 1, kMaxSessions),
                                     static_cast<std::uint32_t>(bounded("--credit", credit, 1, 4294967295u)),
                                     bounded("--max-spins", maxSpins, 1, kMaxSpins)};
    }
    const bool inSessions = options.sessions.has_value();
    // Without --sessions the texts of --credit and --max-spins are not converted, so even --credit
    // abc gets this message.
    require(creditGiven->count() > 0, inSessions, "--credit", "only with --sessions");
    require(maxSpinsGiven->count() > 0, inSessions, "--max-spins", "only with --sessions");
    // The arguments are turned round here: the condition starts from --sessions, but the flag to
    // blame is --spins.
    require(inSessions, spinsGiven->count() == 0, "--spins", "not with --sessions (a session ends at --max-spins)");
    // Each shard is started by a command of its own, and a seed drawn at start would differ from
    // one to the next, so the reports would not be parts of one run.
    require(options.shard.has_value(), options.seed.has_value(), "--shard", "needs --seed, the same on every shard");
    require(options.shard.has_value(), !options.sweep && !inSessions, "--shard", "only for one long run");
    require(options.sweep, !inSessions, "--sweep", "not with --sessions");
    require(sharesGiven->count() > 0, !inSessions, "--shares", "not with --sessions (each session is its own)");
    require(options.csv, options.sweep, "--csv", "only with --sweep");
    require(options.csv, !options.json, "--csv", "not with --json");
    require(options.returnTable, options.sweep, "--return-table", "only with --sweep");
    require(options.returnTable, !options.json && !options.csv, "--return-table", "not with --json or --csv");
    // Tests the file name alone; the math file has not been loaded at this point.
    require(options.returnTable, options.math.file.empty(), "--return-table", "only for the built-in maths");
    require(options.returnTable, !options.sena && !options.badLuck, "--return-table",
            "not with --sena or --bad-luck: the game plays without them");
    require(!options.plot.empty(), !options.sweep, "--plot", "not with --sweep");
    require(!options.plot.empty(), !options.shard, "--plot", "not with --shard: plot the merged run");
    return options;
  });
}

// The lambda has nothing to convert or check: CLI11 itself rejects a missing --dump, and parseWith
// turns that into exit code 2.
Parsed<MathOptions> parseMathOptions(int argc, const char* const* argv) {
  CLI::App app{"Writes the built-in maths as a math file, to edit and play with --math.", "slot-sim math"};
  MathOptions options;
  app.add_option("--dump", options.dump, "the math file to write")->type_name("FILE")->required();
  return parseWith<MathOptions>(app, argc, argv, [&] { return options; });
}

namespace {

// from_chars also accepts inf and nan, hence the isfinite test. A value too large for a double,
// such as 1e999, gets the same message. Negative numbers pass, so callers check the sign
// themselves.
double realNumber(const std::string& flag, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || rest != end || !std::isfinite(value)) {
    throw FlagError(fmt::format("{}: not a number (got '{}')", flag, clipped(text)));
  }
  return value;
}

}  // namespace

// Follows the scheme of parseOptions, but the file names and the field path go into the struct as
// typed and are not checked here.
Parsed<TuneOptions> parseTuneOptions(int argc, const char* const* argv, int defaultThreads) {
  CLI::App app{"Finds the value of one field of a math file that brings the long-run return to a target.",
               "slot-sim tune"};
  TuneOptions options;
  // These texts, not the struct's initial values, are the defaults in force: the lambda converts
  // them like typed ones and overwrites the fields. An empty target is no concern, as --target-rtp
  // is required.
  std::string target, tolerance = "0.002", lines = std::to_string(engine::kMaxLines), bet = "6",
                      threads = std::to_string(defaultThreads), seed = "1";
  std::vector<std::string> range;
  app.add_option("--math", options.mathFile, "the math file to tune")->type_name("FILE")->required();
  app.add_option("--target-rtp", target, "the long-run return to reach, e.g. 0.95")->type_name("R")->required();
  app.add_option("--vary", options.vary, "the field to vary, e.g. paytable[4].prize")->type_name("PATH")->required();
  app.add_option("--range", range, "the values to search (default: half to twice the file's)")
      ->type_name("LO HI")
      ->expected(2);
  app.add_option("--tolerance", tolerance, "the widest 95 % interval of a step")->type_name("T")->capture_default_str();
  app.add_option("--out", options.out, "write the tuned math file here")->type_name("FILE");
  app.add_option("--lines", lines, "lines played")->type_name("L")->capture_default_str();
  app.add_option("--bet", bet, "bet per line")->type_name("B")->capture_default_str();
  app.add_option("--threads", threads, "worker threads (default: the CPUs this process may use)")->type_name("T");
  app.add_option("--seed", seed, "the seed every step plays")->type_name("S")->capture_default_str();
  app.add_flag("--sena", options.sena, "switch the sena draw on");
  app.add_flag("--bad-luck", options.badLuck, "switch the bad-luck count on");
  return parseWith<TuneOptions>(app, argc, argv, [&] {
    options.targetRtp = realNumber("--target-rtp", target);
    // There is no upper limit: a target above 1, a machine that pays back more than it takes, is
    // accepted.
    if (options.targetRtp <= 0) throw FlagError("--target-rtp: must be above 0");
    options.tolerance = realNumber("--tolerance", tolerance);
    if (options.tolerance <= 0) throw FlagError("--tolerance: must be above 0");
    // CLI11 takes exactly two values for --range, so a non-empty vector has both elements. Without
    // the flag options.range stays unset.
    if (!range.empty()) {
      options.range = std::array<double, 2>{realNumber("--range", range[0]), realNumber("--range", range[1])};
      // Equal ends are refused as well, since they would leave nothing to search.
      if (!((*options.range)[0] < (*options.range)[1])) throw FlagError("--range: LO must be below HI");
    }
    options.lines = static_cast<int>(bounded("--lines", lines, 1, engine::kMaxLines));
    options.bet = static_cast<int>(bounded("--bet", bet, 1, engine::kMaxBet));
    options.threads = static_cast<int>(bounded("--threads", threads, 1, kMaxThreads));
    options.seed = seedOf(seed);
    return options;
  });
}

Parsed<MergeOptions> parseMergeOptions(int argc, const char* const* argv) {
  CLI::App app{"Combines the shard reports of one cluster run into the report of the whole run.", "slot-sim merge"};
  MergeOptions options;
  std::string plot;
  // Not marked as required, because --missing works without files; the lambda asks for them in the
  // other mode.
  app.add_option("files", options.files, "the shard reports, one per shard, in any order")->type_name("FILE");
  app.add_flag("--json", options.json, "print one JSON object instead of text");
  app.add_option("--plot", plot, "draw the run's charts into FILE.png or FILE.svg")->type_name("FILE");
  app.add_option("--missing", options.missingIn,
                 "print the numbers of the shards whose reports are not in DIR, one a line, and merge nothing")
      ->type_name("DIR");
  return parseWith<MergeOptions>(app, argc, argv, [&] {
    // Listing and merging exclude each other, so this mode is settled first. The test for --plot
    // uses count() because options.plot has not been filled yet.
    if (!options.missingIn.empty()) {
      if (!options.files.empty() || options.json || app.get_option("--plot")->count() > 0)
        throw FlagError("merge: --missing takes only the folder of the shard reports");
      return options;
    }
    if (options.files.empty()) throw FlagError("merge: needs the shard reports, one file per shard");
    if (app.get_option("--plot")->count() > 0) options.plot = plotFile(plot);
    return options;
  });
}

}  // namespace slotsim
