#include "par_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/math_model.h"
#include "json_reader.h"
#include "simulation.h"
#include "summary.h"

namespace slotsim {
namespace {

ParOptions smallSheet(const MachineSettings& machine, std::uint64_t spins = 200000) {
  ParOptions options;
  options.machine = machine;
  options.spins = spins;
  options.seed = 9;
  options.shares = 8;
  options.threads = 4;
  options.sessions = 200;
  return options;
}

double sumOf(const ParSheet& sheet) {
  return std::accumulate(sheet.items.begin(), sheet.items.end(), 0.0,
                         [](double sum, const ParItem& item) { return sum + item.contribution; });
}

// Every credit paid is some source's: the sources add up to the return of the same run played
// as a plain run, at settings where jackpots, sena and bad luck pay and where they do not.
TEST(ParSheet, TheSourcesAddUpToThePlainRunsReturn) {
  for (const MachineSettings machine : {MachineSettings{20, 2}, MachineSettings{25, 6, true, true}}) {
    const ParOptions options = smallSheet(machine);
    const ParSheet sheet = runParSheet(options);
    const std::string at = std::to_string(machine.lines) + " lines, bet " + std::to_string(machine.bet);
    ASSERT_TRUE(sheet.failure.empty()) << sheet.failure;
    const RunResult plain = runSimulation({machine, options.spins, options.seed, options.shares, 0, options.shares}, 2);
    EXPECT_EQ(sheet.paid, plain.stats.creditOut) << at;
    EXPECT_EQ(sheet.staked, plain.stats.creditIn) << at;
    EXPECT_NEAR(sumOf(sheet), sheet.rtp, 1e-12) << at;
    EXPECT_GE(sumOf(sheet), sheet.rtpCi95[0]) << at;
    EXPECT_LE(sumOf(sheet), sheet.rtpCi95[1]) << at;
    EXPECT_NEAR(sheet.baseShare + sheet.featureShare, 1.0, 1e-12) << at;
    EXPECT_EQ(sheet.sdPerSpin, sdInStakes(plain.tally.spins, plain.tally.returned, plain.tally.returnedSquares,
                                          machine.lines * machine.bet))
        << at;
    for (const ParItem& item : sheet.items) {
      EXPECT_LE(item.ci95[0], item.contribution) << item.name;
      EXPECT_GE(item.ci95[1], item.contribution) << item.name;
      EXPECT_EQ(item.oneIn.has_value(), item.hits > 0) << item.name;
    }
    if (machine.badLuck) {
      // Each kind of award paid here, so each was counted as its own source.
      for (const char* kind : {"jackpot", "sena", "bad_luck"}) {
        EXPECT_TRUE(std::any_of(sheet.items.begin(), sheet.items.end(), [kind](const ParItem& item) {
          return item.kind == kind && item.contribution > 0;
        })) << kind;
      }
    }
    EXPECT_GE(sheet.sessionReach[0], sheet.sessionReach[1]) << at;
    EXPECT_GE(sheet.sessionReach[1], sheet.sessionReach[2]) << at;
  }
}

// With no grid redrawn and no dice, a prize changes no draw: doubling one row's prize doubles
// its contribution exactly and leaves every other source as it was; and the icons fall as
// their weights say.
TEST(ParSheet, DoublingOneRowsPrizeDoublesItsContributionAlone) {
  engine::MathTables tables = engine::builtInTables();
  tables.acceptance.bigWin = tables.acceptance.mediumWin = 1'000'000'000;
  tables.bonus.diceJackpotIcons = engine::kCells;
  const engine::SlotMath base(tables);
  constexpr std::size_t kRow = 42;  // three "low c" from reel 0, the most often paid
  tables.paytable[kRow].prize *= 2;
  const engine::SlotMath doubled(tables);

  const ParSheet before = runParSheet(smallSheet({10, 1, false, false, &base}));
  const ParSheet after = runParSheet(smallSheet({10, 1, false, false, &doubled}));
  ASSERT_GT(before.items[kRow].contribution, 0.0);
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    const double expected = before.items[i].contribution * (i == kRow ? 2 : 1);
    EXPECT_DOUBLE_EQ(after.items[i].contribution, expected) << before.items[i].name;
    EXPECT_EQ(after.items[i].hits, before.items[i].hits) << before.items[i].name;
  }

  const engine::IconWeights& weights = tables.iconWeights[0];
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  const double cells = static_cast<double>(before.spins) * engine::kRows;
  for (int k = 0; k < engine::kReels; ++k) {
    for (int icon = 0; icon < engine::kIcons; ++icon) {
      const double p = weights[static_cast<std::size_t>(icon)] / sum;
      EXPECT_NEAR(before.iconChance[k][icon], p, 5 * std::sqrt(p * (1 - p) / cells))
          << "reel " << k << ", icon " << icon;
    }
  }
}

TEST(ParSheet, TheJsonHoldsEverySourceAndTheTextNamesThem) {
  const ParSheet sheet = runParSheet(smallSheet({25, 2}, 20000));
  const auto json = testing::JsonReader::parse(parJson(sheet));
  ASSERT_EQ(json["sources"].array().size(), sheet.items.size());
  EXPECT_EQ(std::get<std::string>(json["sources"].array()[26]["name"].v), sheet.items[26].name);
  EXPECT_EQ(json["sources"].array()[26]["contribution"].number(), sheet.items[26].contribution);
  EXPECT_EQ(json["icon_chance"].array().size(), static_cast<std::size_t>(engine::kReels));
  EXPECT_EQ(json["sessions"]["reached"]["x2"].number(), sheet.sessionReach[0]);
  const std::string text = parText(sheet);
  for (const ParItem& item : sheet.items) EXPECT_NE(text.find(item.name), std::string::npos) << item.name;
}

}  // namespace
}  // namespace slotsim
