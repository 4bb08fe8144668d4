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

INSTANTIATE_TEST_SUITE_P(Game, Soak,
                         ::testing::Values(Features{"defaults", false, false}, Features{"sena-badluck", true, true}),
                         [](const auto& test) { return std::string(test.param.sena ? "SenaAndBadLuck" : "Defaults"); });

}  // namespace
