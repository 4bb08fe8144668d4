#include "shard_report.h"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "json_writer.h"
#include "reports.h"

namespace slotsim {
namespace {

// Bumped whenever the raw fields change, so merge refuses files of another version.
constexpr int kFormat = 1;

// The statistics in the one order the writer and the reader share.
template <typename Stats>
auto statFields(Stats& s) {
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

void writeShare(JsonWriter& json, const ShareResult& share) {
  json.beginObject().field("index", share.index);
  json.key("stats").beginArray();
  for (const std::int64_t* field : statFields(share.stats)) json.value(*field);
  json.endArray();
  const SpinTally& t = share.tally;
  json.field("spins", t.spins).field("hits", t.hits).field("returned", t.returned);
  json.field("returned_squares", t.returnedSquares);
  json.key("buckets").beginArray();
  for (const WinBucket& bucket : t.buckets) json.beginArray().value(bucket.spins).value(bucket.credits).endArray();
  json.endArray();
  json.key("largest").beginArray().value(t.largest.credits).value(t.largest.spin).endArray();
  json.field("jackpot_growth", share.jackpotGrowth);
  json.key("curve").beginArray();
  for (const CurvePoint& point : share.curve) {
    json.beginArray().value(point.spins).value(point.returned).value(point.returnedSquares).endArray();
  }
  json.endArray().endObject();
}

ShareResult readShare(const nlohmann::json& in) {
  ShareResult share;
  share.index = in.at("index").get<std::uint64_t>();
  const auto& stats = in.at("stats");
  const auto fields = statFields(share.stats);
  if (stats.size() != fields.size()) throw ShardError("a share's statistics are incomplete");
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = stats.at(i).get<std::int64_t>();
  SpinTally& t = share.tally;
  t.spins = in.at("spins").get<std::uint64_t>();
  t.hits = in.at("hits").get<std::uint64_t>();
  t.returned = in.at("returned").get<std::int64_t>();
  t.returnedSquares = in.at("returned_squares").get<double>();
  const auto& buckets = in.at("buckets");
  if (buckets.size() != t.buckets.size()) throw ShardError("a share's win buckets are incomplete");
  for (std::size_t b = 0; b < t.buckets.size(); ++b) {
    t.buckets[b] = {buckets.at(b).at(0).get<std::uint64_t>(), buckets.at(b).at(1).get<std::int64_t>()};
  }
  t.largest = {in.at("largest").at(0).get<std::uint32_t>(), share.index, in.at("largest").at(1).get<std::uint64_t>()};
  share.jackpotGrowth = in.at("jackpot_growth").get<std::int64_t>();
  for (const auto& point : in.at("curve")) {
    share.curve.push_back(
        {point.at(0).get<std::uint64_t>(), point.at(1).get<std::int64_t>(), point.at(2).get<double>()});
  }
  if (share.curve.size() != kCurvePoints) throw ShardError("a share's running estimate is incomplete");
  return share;
}

}  // namespace

std::uint64_t firstShareOf(std::uint64_t shares, std::uint64_t shardCount, std::uint64_t shard) {
  return shares * shard / shardCount;
}

std::string shardReport(const Summary& part, const RunIdentity& run, std::span<const ShareResult> shares) {
  JsonWriter json;
  json.beginObject();
  writeReportFields(json, part);
  json.key("run")
      .beginObject()
      .field("format", kFormat)
      .field("seed", run.seed)
      .field("spins", run.spins)
      .field("lines", run.lines)
      .field("bet", run.bet)
      .field("sena", run.sena)
      .field("bad_luck", run.badLuck)
      .field("shares", run.shares)
      .field("shards", run.shardCount)
      .field("shard", run.shard);
  if (!run.mathSha256.empty()) json.field("math_file", run.mathFile).field("math_sha256", run.mathSha256);
  json.endObject();
  json.key("share_results").beginArray();
  for (const ShareResult& share : shares) writeShare(json, share);
  json.endArray().endObject();
  return json.text() + '\n';
}

ShardFile readShardReport(std::string_view text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error&) {
    throw ShardError(text.empty() ? "is empty" : "is not complete JSON (cut short?)");
  }
  try {
    if (!root.is_object() || !root.contains("run") || !root.contains("share_results")) {
      throw ShardError("is not a shard report (run slot-sim with --shard K/N to make one)");
    }
    const auto& run = root.at("run");
    if (run.at("format").get<int>() != kFormat) {
      throw ShardError(fmt::format("is a shard report of format {}, not {}", run.at("format").dump(), kFormat));
    }
    ShardFile file;
    file.run = {run.at("seed").get<std::uint64_t>(),
                run.at("spins").get<std::uint64_t>(),
                run.at("lines").get<int>(),
                run.at("bet").get<int>(),
                run.at("sena").get<bool>(),
                run.at("bad_luck").get<bool>(),
                run.at("shares").get<std::uint64_t>(),
                run.at("shards").get<std::uint64_t>(),
                run.at("shard").get<std::uint64_t>(),
                run.value("math_file", std::string{}),
                run.value("math_sha256", std::string{})};
    file.threads = root.at("threads").get<int>();
    file.seconds = root.at("seconds").get<double>();
    for (const auto& share : root.at("share_results")) file.shares.push_back(readShare(share));
    return file;
  } catch (const nlohmann::json::exception&) {
    throw ShardError("is not a whole shard report (a field is missing or of the wrong kind)");
  }
}

}  // namespace slotsim
