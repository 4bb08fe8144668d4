#include "json_writer.h"
#include "reports.h"

namespace slotsim {

std::string jsonReport(const Summary& s) {
  JsonWriter json;
  json.beginObject()
      .field("spins", s.spins)
      .field("lines", s.lines)
      .field("bet", s.bet)
      .field("threads", s.threads)
      .field("seed", s.seed)
      .field("sena", s.sena)
      .field("bad_luck", s.badLuck)
      .field("seconds", s.seconds)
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
  json.key("jackpot_counts").beginArray();
  for (const std::int64_t count : s.jackpotCounts) json.value(count);
  json.endArray();
  json.field("jackpot_growth", s.jackpotGrowth)
      .field("jackpot_long_run", s.jackpotLongRun)
      .field("rtp_long_run", s.rtpLongRun)
      .field("hit_frequency", s.hitFrequency)
      .field("sd_per_spin", s.sdPerSpin)
      .endObject();
  return json.text() + '\n';
}

}  // namespace slotsim
