#include "json_writer.h"
#include "reports.h"

namespace slotsim {

void writeReportFields(JsonWriter& json, const Summary& s) {
  json.field("spins", s.spins)
      .field("lines", s.lines)
      .field("bet", s.bet)
      .field("threads", s.threads)
      .field("shares", s.shares)
      .field("seed", s.seed)
      .field("sena", s.sena)
      .field("bad_luck", s.badLuck);
  writeMath(json, s.math);
  json.field("seconds", s.seconds)
      .field("spins_per_second", s.spinsPerSecond)
      .field("staked", s.staked)
      .field("paid", s.paid)
      .field("rtp", s.rtp);
  json.key("rtp_ci95").beginArray().value(s.rtpCi95[0]).value(s.rtpCi95[1]).endArray();
  json.key("rtp_by_source").beginObject();
  for (const SourceReturn& source : s.bySource) json.field(source.key, source.rtp);
  json.endObject();
  json.key("paid_by_source").beginObject();
  for (const SourceReturn& source : s.bySource) json.field(source.key, source.paid);
  json.endObject();
  json.key("bonus_per_1000").beginObject();
  for (std::size_t k = 0; k < s.bonusPer1000.size(); ++k) json.field(s.bySource[4 + k].key, s.bonusPer1000[k]);
  json.endObject();
  json.key("bonus_counts").beginObject();
  for (std::size_t k = 0; k < s.bonusCounts.size(); ++k) json.field(s.bySource[4 + k].key, s.bonusCounts[k]);
  json.endObject();
  json.key("spins_per_bonus").beginObject();
  for (std::size_t k = 0; k < s.spinsPerBonus.size(); ++k) {
    json.key(s.bySource[4 + k].key);
    if (s.spinsPerBonus[k]) {
      json.value(*s.spinsPerBonus[k]);
    } else {
      json.null();
    }
  }
  json.endObject();
  json.key("jackpot_counts").beginArray();
  for (const std::int64_t count : s.jackpotCounts) json.value(count);
  json.endArray();
  json.field("jackpot_growth", s.jackpotGrowth)
      .field("jackpot_long_run", s.jackpotLongRun)
      .field("rtp_long_run", s.rtpLongRun);
  json.key("rtp_long_run_ci95").beginArray().value(s.rtpLongRunCi95[0]).value(s.rtpLongRunCi95[1]).endArray();
  json.field("jackpot_growth_unwinnable", s.jackpotUnwinnable)
      .field("hit_frequency", s.hitFrequency)
      .field("sd_per_spin", s.sdPerSpin)
      .field("volatility_index", s.volatilityIndex);
  const auto optional = [&json](std::string_view key, const std::optional<double>& value) {
    json.key(key);
    if (value) {
      json.value(*value);
    } else {
      json.null();
    }
  };
  optional("sd_per_spin_long_run", s.sdPerSpinLongRun);
  optional("largest_win_long_run_stakes", s.largestWinLongRun);
  json.field("clamped_spins", s.clampedSpins);
  json.key("win_distribution").beginArray();
  for (const BucketShare& bucket : s.distribution) {
    json.beginObject().field("from_stakes", bucket.from).key("to_stakes");
    if (bucket.to) {
      json.value(*bucket.to);
    } else {
      json.null();
    }
    json.field("spins", bucket.spins)
        .field("credits", bucket.credits)
        .field("spin_share", bucket.spinShare)
        .field("return_share", bucket.returnShare)
        .endObject();
  }
  json.endArray();
  json.key("largest_win")
      .beginObject()
      .field("credits", s.largestWin.credits)
      .field("stakes", s.largestWin.stakes)
      .field("share", s.largestWin.share)
      .field("seed", s.largestWin.seed)
      .field("spin", s.largestWin.spin)
      .endObject();
}

std::string jsonReport(const Summary& s) {
  JsonWriter json;
  json.beginObject();
  writeReportFields(json, s);
  json.endObject();
  return json.text() + '\n';
}

}  // namespace slotsim
