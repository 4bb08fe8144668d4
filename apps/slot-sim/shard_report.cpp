/*
 * Turns one shard's results into JSON text and reads such text back into a ShardFile. shardReport
 * adds the run's settings and the shares' raw figures to the summary fields; readShardReport
 * parses the text, checks the format number, then rebuilds settings, totals and shares through the
 * small readers above it. Those readers judge each value's kind and range, not whether figures
 * agree with each other. Statistics, buckets and curve points are stored by position, so the
 * writing and reading sides must change together.
 */
#include "shard_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "reports.h"

namespace slotsim {
namespace {

// Bumped whenever the raw fields change, so merge refuses files of another version.
constexpr int kFormat = 1;

// The statistics in the one order the writer and the reader share.
template <typename Stats>
auto statFields(Stats& s) {
  // A position here is a position in the file's "stats" array, so reordering, adding or removing
  // an entry changes the format and calls for a new kFormat. For a const Stats the entries point
  // to const, which is enough for shareJson; readShare passes a mutable one and writes through
  // them.
  return std::array{&s.hands,
                    &s.creditIn,
                    &s.creditOut,
                    &s.creditOutSlot,
                    &s.creditOutJackpot,
                    &s.creditOutSena,
                    &s.creditOutBadLuck,
                    &s.creditOutBonus[0],
                    &s.creditOutBonus[1],
                    &s.creditOutBonus[2],
                    &s.creditOutBonus[3],
                    &s.creditOutBonus[4],
                    &s.creditOutBonus[5],
                    &s.countJackpot[0],
                    &s.countJackpot[1],
                    &s.countJackpot[2],
                    &s.countSena,
                    &s.countBadLuck[0],
                    &s.countBadLuck[1],
                    &s.countBadLuck[2],
                    &s.countBonus[0],
                    &s.countBonus[1],
                    &s.countBonus[2],
                    &s.countBonus[3],
                    &s.countBonus[4],
                    &s.countBonus[5]};
}

// A figure of a report: a whole number, and none of the figures may be negative or wider
// than 63 bits. Read by hand, as a library conversion of 1.5e30 to an integer is undefined.
std::int64_t figure(const nlohmann::json& value) {
  // The parser holds 5.0 and whole numbers too wide for 64 bits as floating point, so both stop
  // here.
  if (!value.is_number_integer())
    throw ShardError(fmt::format("has a figure that is not a whole number: {}", value.dump()));
  // Non-negative numbers are parsed as unsigned; 9223372036854775808 would turn negative in the
  // signed read below, so it is refused first.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    throw ShardError(fmt::format("has a figure beyond 63 bits: {}", value.dump()));
  }
  const auto number = value.get<std::int64_t>();
  if (number < 0) throw ShardError(fmt::format("has a negative figure: {}", value.dump()));
  return number;
}

// The cast loses nothing, as figure returns 0 to 2^63 - 1.
std::uint64_t count(const nlohmann::json& value) { return static_cast<std::uint64_t>(figure(value)); }

// The one signed figure: the jackpots' growth, which paying a jackpot makes negative.
std::int64_t signedFigure(const nlohmann::json& value) {
  // Same upper limit as in figure: a larger unsigned value would wrap and pass as a negative
  // growth.
  if (!value.is_number_integer() ||
      (value.is_number_unsigned() &&
       value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
    throw ShardError(fmt::format("has a figure that is not a 64-bit whole number: {}", value.dump()));
  }
  return value.get<std::int64_t>();
}

double spread(const nlohmann::json& value) {
  // The kind is tested first because get<double> throws a json exception on text or null, which
  // would replace this message. Whole numbers pass too.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
    throw ShardError(fmt::format("has a spread that is not a number of at least 0: {}", value.dump()));
  }
  return value.get<double>();
}

// Keys of paid_by_source in the order of ShardTotals::paidBySource. The tail from position 4 also
// names bonus_counts, so k = 0 reads "bonus1" and k = 5 "bonus6"; a new source placed before it
// shifts that 4.
constexpr std::array<const char*, 10> kSources = {"lines",  "jackpot", "sena",   "bad_luck", "bonus1",
                                                  "bonus2", "bonus3",  "bonus4", "bonus5",   "bonus6"};

ShardTotals readTotals(const nlohmann::json& root) {
  ShardTotals totals;
  totals.spins = figure(root.at("spins"));
  totals.staked = figure(root.at("staked"));
  totals.paid = figure(root.at("paid"));
  for (std::size_t i = 0; i < kSources.size(); ++i)
    totals.paidBySource[i] = figure(root.at("paid_by_source").at(kSources[i]));
  for (std::size_t k = 0; k < totals.bonusCounts.size(); ++k) {
    totals.bonusCounts[k] = figure(root.at("bonus_counts").at(kSources[4 + k]));
  }
  const auto& jackpots = root.at("jackpot_counts");
  // A shorter list would fail in at() anyway; this also refuses a longer one, whose extra levels
  // would go unread.
  if (jackpots.size() != totals.jackpotCounts.size()) throw ShardError("has jackpot counts for other levels");
  for (std::size_t j = 0; j < totals.jackpotCounts.size(); ++j) totals.jackpotCounts[j] = figure(jackpots.at(j));
  return totals;
}

Json shareJson(const ShareResult& share) {
  Json stats = Json::array();
  for (const std::int64_t* field : statFields(share.stats)) stats.push_back(*field);
  const SpinTally& t = share.tally;
  Json buckets = Json::array();
  // Inner braces of numbers make an array, here [spins, credits]; readShare picks the parts by
  // position.
  for (const WinBucket& bucket : t.buckets) buckets.push_back({bucket.spins, bucket.credits});
  Json curve = Json::array();
  for (const CurvePoint& point : share.curve) curve.push_back({point.spins, point.returned, point.returnedSquares});
  // The largest win goes out without its share number, which readShare takes from the index.
  return {{"index", share.index},
          {"stats", std::move(stats)},
          {"spins", t.spins},
          {"hits", t.hits},
          {"returned", t.returned},
          {"returned_squares", t.returnedSquares},
          {"buckets", std::move(buckets)},
          {"largest", {t.largest.credits, t.largest.spin}},
          {"jackpot_growth", share.jackpotGrowth},
          {"curve", std::move(curve)}};
}

ShareResult readShare(const nlohmann::json& in) {
  ShareResult share;
  // Must be read before the largest win, which is labelled with it below.
  share.index = count(in.at("index"));
  const auto& stats = in.at("stats");
  const auto fields = statFields(share.stats);
  if (stats.size() != fields.size()) throw ShardError("a share's statistics are incomplete");
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = figure(stats.at(i));
  SpinTally& t = share.tally;
  t.spins = count(in.at("spins"));
  t.hits = count(in.at("hits"));
  t.returned = figure(in.at("returned"));
  t.returnedSquares = spread(in.at("returned_squares"));
  const auto& buckets = in.at("buckets");
  if (buckets.size() != t.buckets.size()) throw ShardError("a share's win buckets are incomplete");
  for (std::size_t b = 0; b < t.buckets.size(); ++b) {
    t.buckets[b] = {count(buckets.at(b).at(0)), figure(buckets.at(b).at(1))};
  }
  const std::int64_t largest = figure(in.at("largest").at(0));
  // figure allows 63 bits but the credit field has 32: without this test 4294967296 would be cast
  // to 0.
  if (largest > std::numeric_limits<std::uint32_t>::max()) throw ShardError("has a win larger than any credit");
  t.largest = {static_cast<std::uint32_t>(largest), share.index, count(in.at("largest").at(1))};
  share.jackpotGrowth = signedFigure(in.at("jackpot_growth"));
  for (const auto& point : in.at("curve")) {
    share.curve.push_back({count(point.at(0)), figure(point.at(1)), spread(point.at(2))});
  }
  if (share.curve.size() != kCurvePoints) throw ShardError("a share's running estimate is incomplete");
  return share;
}

}  // namespace

// A shard ends where the next one starts, so shards leave no gap or overlap. With 10 shares in 4
// shards the starts are 0, 2, 5 and 7, and asking for shard 4 gives the end, 10. Dividing first
// would lose the remainder. The product must fit 64 bits and shardCount must not be 0.
std::uint64_t firstShareOf(std::uint64_t shares, std::uint64_t shardCount, std::uint64_t shard) {
  return shares * shard / shardCount;
}

std::string shardReport(const Summary& part, const RunIdentity& run, std::span<const ShareResult> shares) {
  Json report = Json::object();
  writeReportFields(report, part);
  Json identity = {{"format", kFormat},         {"seed", run.seed},          {"spins", run.spins},
                   {"lines", run.lines},         {"bet", run.bet},            {"sena", run.sena},
                   {"bad_luck", run.badLuck},    {"shares", run.shares},      {"shards", run.shardCount},
                   {"shard", run.shard}};
  // Left out for the built-in maths; textOf then reads both back as empty text.
  if (!run.mathSha256.empty()) {
    identity["math_file"] = run.mathFile;
    identity["math_sha256"] = run.mathSha256;
  }
  report["run"] = std::move(identity);
  Json& results = report["share_results"] = Json::array();
  for (const ShareResult& share : shares) results.push_back(shareJson(share));
  return jsonText(report);
}

ShardFile readShardReport(std::string_view text) {
  nlohmann::json root;
  try {
    root = engine::parseJsonText<nlohmann::json>(text);
  } catch (const engine::JsonTextError& e) {
    if (text.empty()) throw ShardError("is empty");
    throw ShardError(e.cutShort() ? std::string("is not complete JSON (cut short?)")
                                  : fmt::format("does not parse at {}", e.what()));
  }
  try {
    if (!root.is_object() || !root.contains("run") || !root.contains("share_results")) {
      throw ShardError("is not a shard report (run slot-sim with --shard K/N to make one)");
    }
    const auto& run = root.at("run");
    // Checked before the other fields, as another format may lay them out differently.
    if (run.at("format").get<int>() != kFormat) {
      throw ShardError(fmt::format("is a shard report of format {}, not {}", run.at("format").dump(), kFormat));
    }
    ShardFile file;
    const auto setting = [](const nlohmann::json& value) {
      // Too large a value is held at the int maximum instead of being cut down: 4294967297 becomes
      // 2147483647, not 1, so a range check can still see that it is too big.
      const std::int64_t number = figure(value);
      return static_cast<int>(std::min<std::int64_t>(number, std::numeric_limits<int>::max()));
    };
    // A math file's name and digest are text; shards of the built-in maths carry neither.
    const auto textOf = [&run](const char* key) -> std::string {
      if (!run.contains(key)) return {};
      if (!run.at(key).is_string()) throw ShardError(fmt::format("run.{} is not text", key));
      return run.at(key).get<std::string>();
    };
    // Filled by position, in the declaration order of RunIdentity.
    file.run = {count(run.at("seed")),   count(run.at("spins")),     setting(run.at("lines")),
                setting(run.at("bet")),  run.at("sena").get<bool>(), run.at("bad_luck").get<bool>(),
                count(run.at("shares")), count(run.at("shards")),    count(run.at("shard")),
                textOf("math_file"),     textOf("math_sha256")};
    file.totals = readTotals(root);
    file.threads = root.at("threads").get<int>();
    file.seconds = root.at("seconds").get<double>();
    for (const auto& share : root.at("share_results")) file.shares.push_back(readShare(share));
    return file;
  } catch (const nlohmann::json::exception&) {
    // Missing keys, short arrays and wrong types met by at() and get() end here. A ShardError
    // thrown inside the try is no json exception, so its more exact message passes through.
    throw ShardError("is not a whole shard report (a field is missing or of the wrong kind)");
  }
}

}  // namespace slotsim
