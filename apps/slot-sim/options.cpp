#include "options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <stdexcept>

namespace slotsim {
namespace {

// A bad value of one flag; the message names the flag.
struct FlagError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool looksNegative(const std::string& text) {
  return text.size() > 1 && text[0] == '-' && text.find_first_not_of("0123456789", 1) == std::string::npos;
}

std::uint64_t wholeNumber(const std::string& flag, const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range) throw FlagError(fmt::format("{}: too large (got {})", flag, text));
  if (ec != std::errc{} || rest != end) throw FlagError(fmt::format("{}: not a whole number (got '{}')", flag, text));
  return value;
}

std::uint64_t bounded(const std::string& flag, const std::string& text, std::uint64_t min,
                      std::uint64_t max = std::numeric_limits<std::uint64_t>::max()) {
  const std::string range = max == std::numeric_limits<std::uint64_t>::max()
                                ? fmt::format("must be at least {}", min)
                                : fmt::format("must be between {} and {}", min, max);
  const auto outOfRange = [&] { return FlagError(fmt::format("{}: {} (got {})", flag, range, text)); };
  if (looksNegative(text)) throw outOfRange();
  const std::uint64_t value = wholeNumber(flag, text);
  if (value < min || value > max) throw outOfRange();
  return value;
}

// CLI11 messages can run over several lines; the simulator prints one.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

ParseOutcome parseOptions(int argc, const char* const* argv, int defaultThreads) {
  CLI::App app{"Plays the machine for many spins on many threads and reports its return.", "slot-sim"};
  // Numbers are taken as text so that every bad value gets the same kind of message.
  std::string spins = "1000000", lines = "25", bet = "6", threads = std::to_string(defaultThreads), seed;
  Options options;
  app.add_option("--spins", spins, "spins to play in all")->capture_default_str();
  app.add_option("--lines", lines, "lines played, 1 to 25")->capture_default_str();
  app.add_option("--bet", bet, "bet per line, 1 to 10")->capture_default_str();
  app.add_option("--threads", threads, "worker threads (default: the core count)")->capture_default_str();
  const CLI::Option* seedGiven = app.add_option("--seed", seed, "seed of the run (default: drawn and printed)");
  app.add_flag("--sena", options.sena, "switch the sena draw on");
  app.add_flag("--bad-luck", options.badLuck, "switch the bad-luck count on");
  app.add_flag("--json", options.json, "print one JSON object instead of text");

  ParseOutcome outcome;
  try {
    app.parse(argc, argv);
    options.spins = bounded("--spins", spins, 1);
    options.lines = static_cast<int>(bounded("--lines", lines, 1, 25));
    options.bet = static_cast<int>(bounded("--bet", bet, 1, 10));
    options.threads = static_cast<int>(bounded("--threads", threads, 1, kMaxThreads));
    if (seedGiven->count() > 0) options.seed = wholeNumber("--seed", seed);
    outcome.options = options;
  } catch (const CLI::CallForHelp&) {
    outcome.help = app.help();
  } catch (const CLI::ExtrasError&) {
    const std::string first = app.remaining().empty() ? "?" : app.remaining().front();
    outcome.exitCode = 2;
    outcome.error =
        fmt::format("slot-sim: {}: {}", first, first.starts_with("-") ? "unknown flag" : "unexpected argument");
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 starts the message with the flag's name.
    const std::string what = e.what();
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}: needs one value", what.substr(0, what.find(':')));
  } catch (const CLI::ParseError& e) {
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}", firstLine(e.what()));
  } catch (const FlagError& e) {
    outcome.exitCode = 2;
    outcome.error = fmt::format("slot-sim: {}", e.what());
  }
  return outcome;
}

}  // namespace slotsim
