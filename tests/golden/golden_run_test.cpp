// Seeded runs against the figures recorded from them. A failure here means the same seed no
// longer gives the same game: a draw added, dropped or moved. If that change is intended,
// record the new figures from the failure message; otherwise it is the fault.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot_stats.h"
#include "game/headless_game.h"
#include "keyed_player.h"
#include "simulation.h"
#include "test_assets.h"

namespace {

// FNV-1a over the lines, each ended by a newline.
std::uint64_t hashOf(const std::vector<std::string>& lines) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  };
  for (const std::string& line : lines) {
    for (const char c : line) add(c);
    add('\n');
  }
  return hash;
}

struct Figures {
  std::int64_t hands = 0;
  std::int64_t creditIn = 0;
  std::int64_t creditOut = 0;
  std::array<std::int64_t, 6> countBonus{};
  std::array<std::int64_t, 3> countJackpot{};
  std::int64_t countSena = 0;
  std::array<std::int64_t, 3> countBadLuck{};
  std::uint64_t credit = 0;   // the game's only
  std::uint64_t logHash = 0;  // the game's only

  friend bool operator==(const Figures&, const Figures&) = default;
};

Figures figuresOf(const engine::SlotStats& stats) {
  return {stats.hands,
          stats.creditIn,
          stats.creditOut,
          stats.countBonus,
          stats.countJackpot,
          stats.countSena,
          stats.countBadLuck,
          0,
          0};
}

// The figures as the initialiser that records them.
std::string recorded(const Figures& f) {
  const auto list = [](const auto& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "}";
  };
  return "{" + std::to_string(f.hands) + ", " + std::to_string(f.creditIn) + ", " + std::to_string(f.creditOut) + ", " +
         list(f.countBonus) + ", " + list(f.countJackpot) + ", " + std::to_string(f.countSena) + ", " +
         list(f.countBadLuck) + ", " + std::to_string(f.credit) + ", " + std::to_string(f.logHash) + "ull}";
}

void PrintTo(const Figures& figures, std::ostream* out) { *out << recorded(figures); }

TEST(GoldenRun, ASeededSimulatorRunGivesTheRecordedStatistics) {
  struct Case {
    slotsim::MachineSettings machine;
    std::uint64_t seed;
    Figures figures;
  };
  const Case cases[] = {
      {{25, 6, false, false}, 8, {20000, 3000000, 2463408, {147, 79, 21, 96, 48, 10}, {0, 0, 0}, 0, {0, 0, 0}, 0, 0}},
      {{25, 6, true, true},
       21,
       {20000, 3000000, 3370013, {129, 109, 28, 105, 46, 7}, {0, 1, 2}, 1, {266, 125, 58}, 0, 0}},
  };
  for (const Case& c : cases) {
    const slotsim::RunResult result = slotsim::runSimulation(c.machine, 20000, 2, c.seed);
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    const Figures got = figuresOf(result.stats);
    EXPECT_EQ(got, c.figures) << "seed " << c.seed << " now gives " << recorded(got);
  }
}

Figures playSpins(std::uint64_t seed, int spins) {
  game::HeadlessGameOptions options;
  options.seed = seed;
  options.config.useSena = true;
  options.config.useBadLuck = true;
  game::HeadlessGame game(test_support::testAssets(), options);
  Figures figures;
  if (!game.start()) {
    ADD_FAILURE() << "the main menu never came up";
    return figures;
  }
  test_support::playSpinsByKey(game, spins);
  platform::headless::HeadlessBackend& backend = game.backend();
  const engine::Slot& slot = game.slot();
  figures = figuresOf(slot.stats());
  figures.credit = slot.getCredit();
  figures.logHash = hashOf(backend.log().lines());
  return figures;
}

TEST(GoldenRun, ASeededGameOf200SpinsEndsWithTheRecordedCreditStatisticsAndLog) {
  // Seed 7 brings every kind of round and all three bad-luck prizes.
  const Figures recordedGame{200, 5000,      9328,  {3, 3, 1, 1, 1, 1},     {0, 0, 0},
                             0,   {6, 2, 2}, 14328, 4271344367502919696ull};
  const Figures got = playSpins(7, 200);
  EXPECT_EQ(got, recordedGame) << "seed 7 now gives " << recorded(got);
}

}  // namespace
