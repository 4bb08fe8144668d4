// The whole game under a random player. The short form runs in CI; for the long form set
// SLOT_SOAK_PRESSES (for example 200000) and read the figures it prints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "soak.h"

namespace {

int pressesWanted() {
  const char* asked = std::getenv("SLOT_SOAK_PRESSES");
  const int presses = asked ? std::atoi(asked) : 0;
  return presses > 0 ? presses : 3000;
}

struct Features {
  const char* name;
  bool sena;
  bool badLuck;
};

class Soak : public ::testing::TestWithParam<Features> {};

TEST_P(Soak, PlaysOnWithTheLedgerRightAndNeverStuck) {
  soak::Options options;
  options.config.useSena = GetParam().sena;
  options.config.useBadLuck = GetParam().badLuck;
  options.presses = pressesWanted();
  options.seed = GetParam().sena ? 11 : 5;
  const soak::Figures figures = soak::play(options);
  std::cout << GetParam().name << ": " << soak::describe(figures) << "\n";
  ASSERT_EQ(figures.failure, "");
  EXPECT_EQ(figures.presses, options.presses);
  EXPECT_GT(figures.spins, 0u) << "the player reached the machine and spun";
}

// Packs, rewards, daily credits, spins and rounds all leave a line: replayed from the start,
// the log's credit lines arrive at the saved credit even with a presentation left half-way.
TEST(SoakCreditLog, ReplaysToTheSavedCreditWhenLeftMidPresentation) {
  soak::Options options;
  options.presses = pressesWanted();
  options.seed = 23;
  options.endMidPresentation = true;
  const soak::Figures figures = soak::play(options);
  std::cout << soak::describe(figures) << "\n";
  ASSERT_EQ(figures.failure, "");
  EXPECT_TRUE(figures.endedMidPresentation);
  EXPECT_GT(figures.pressesByScreen.count("Store"), 0u) << "the player visited the store";
  EXPECT_GT(figures.creditLinesBySource.count("spin"), 0u);
  EXPECT_GT(figures.creditLinesBySource.count("pack"), 0u);
  EXPECT_EQ(figures.replayedCredit, figures.savedCredit);
  for (const auto& [source, lines] : figures.creditLinesBySource) std::cout << source << ": " << lines << "\n";
}

INSTANTIATE_TEST_SUITE_P(Game, Soak,
                         ::testing::Values(Features{"defaults", false, false}, Features{"sena-badluck", true, true}),
                         [](const auto& test) { return std::string(test.param.sena ? "SenaAndBadLuck" : "Defaults"); });

}  // namespace
