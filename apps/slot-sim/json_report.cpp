/*
 * Turns a run's Summary into one JSON object, its keys in the order they are set. jsonReport
 * starts an empty object, has writeReportFields fill it and hands it to jsonText for the final
 * text. Filling is apart from printing, so the same fields can be set in an object that holds
 * other keys too.
 */
#include <optional>

#include <nlohmann/json.hpp>

#include "reports.h"

namespace slotsim {
namespace {

template <typename T>
Json orNull(const std::optional<T>& value) {
  // Only the optional's emptiness is tested, so a value of 0 prints as 0 and not as null.
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

void writeReportFields(Json& report, const Summary& s) {
  report["spins"] = s.spins;
  report["lines"] = s.lines;
  report["bet"] = s.bet;
  report["threads"] = s.threads;
  report["shares"] = s.shares;
  report["seed"] = s.seed;
  report["sena"] = s.sena;
  report["bad_luck"] = s.badLuck;
  // Adds a key only for a run on a math file, so a reader must take "math" as optional.
  writeMath(report, s.math);
  report["seconds"] = s.seconds;
  report["spins_per_second"] = s.spinsPerSecond;
  report["staked"] = s.staked;
  report["paid"] = s.paid;
  report["rtp"] = s.rtp;
  report["rtp_ci95"] = {s.rtpCi95[0], s.rtpCi95[1]};
  // An ordered_json object keeps its members in a vector, so setting a new key in `report` can
  // move them. Each reference taken here must be done with before the next key is set.
  Json& rtpBySource = report["rtp_by_source"] = Json::object();
  for (const SourceReturn& source : s.bySource) rtpBySource[source.key] = source.rtp;
  Json& paidBySource = report["paid_by_source"] = Json::object();
  for (const SourceReturn& source : s.bySource) paidBySource[source.key] = source.paid;
  Json& bonusPer1000 = report["bonus_per_1000"] = Json::object();
  // Bonus figures carry no names of their own: entry k belongs to source 4 + k, so k = 0 takes its
  // key from bySource[4]. Reordering bySource would mislabel them.
  for (std::size_t k = 0; k < s.bonusPer1000.size(); ++k) bonusPer1000[s.bySource[4 + k].key] = s.bonusPer1000[k];
  Json& bonusCounts = report["bonus_counts"] = Json::object();
  for (std::size_t k = 0; k < s.bonusCounts.size(); ++k) bonusCounts[s.bySource[4 + k].key] = s.bonusCounts[k];
  Json& spinsPerBonus = report["spins_per_bonus"] = Json::object();
  for (std::size_t k = 0; k < s.spinsPerBonus.size(); ++k) {
    spinsPerBonus[s.bySource[4 + k].key] = orNull(s.spinsPerBonus[k]);
  }
  report["jackpot_counts"] = s.jackpotCounts;
  report["jackpot_growth"] = s.jackpotGrowth;
  report["jackpot_long_run"] = s.jackpotLongRun;
  report["rtp_long_run"] = s.rtpLongRun;
  report["hit_frequency"] = s.hitFrequency;
  report["sd_per_spin"] = s.sdPerSpin;
  report["volatility_index"] = s.volatilityIndex;
  Json& distribution = report["win_distribution"] = Json::array();
  for (const BucketShare& bucket : s.distribution) {
    distribution.push_back({{"from_stakes", bucket.from},
                            {"to_stakes", orNull(bucket.to)},
                            {"spins", bucket.spins},
                            {"credits", bucket.credits},
                            {"spin_share", bucket.spinShare},
                            {"return_share", bucket.returnShare}});
  }
  report["largest_win"] = {{"credits", s.largestWin.credits},
                           {"stakes", s.largestWin.stakes},
                           {"share", s.largestWin.share},
                           {"seed", s.largestWin.seed},
                           {"spin", s.largestWin.spin}};
}

std::string jsonReport(const Summary& s) {
  Json report = Json::object();
  writeReportFields(report, s);
  return jsonText(report);
}

}  // namespace slotsim
