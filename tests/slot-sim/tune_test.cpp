#include "tune.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/math_file.h"

namespace slotsim {
namespace {

namespace fs = std::filesystem;

// Icons 0 and 1 only, each half the draws, and one paytable row: five 0s pay `prize`. At one
// line and bet 1 a spin then returns prize / 32, and the jackpots, not in play there, return
// nothing: the long-run return is prize / 32, so 0.5 needs a prize of 16.
engine::MathTables oneRowMaths() {
  engine::MathTables t = engine::builtInTables();
  t.name = "one row";
  t.iconWeights = {engine::IconWeights{1, 1}, engine::IconWeights{1, 1}};
  engine::PaytableRow row;
  row.icons = {0, 0, 0, 0, 0};
  row.prize = 5;
  t.paytable = {row};
  t.columns = {};
  t.acceptance.bigWin = t.acceptance.mediumWin = 1'000'000'000;  // no grid is redrawn
  return t;
}

class TuneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("slot-sim-tune-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file_) << engine::mathJson(oneRowMaths());
    options_.mathFile = file_.string();
    options_.vary = "paytable[0].prize";
    options_.range = std::array<double, 2>{1, 100};
    options_.tolerance = 0.02;  // neighbouring prizes return 0.031 apart
    options_.lines = 1;
    options_.bet = 1;
    options_.threads = 4;
    options_.seed = 5;
  }
  void TearDown() override { fs::remove(file_); }

  fs::path file_;
  TuneOptions options_;
};

TEST_F(TuneTest, FindsThePrizeThatTheOneRowPaytableNeedsByHand) {
  options_.targetRtp = 0.5;
  std::vector<TuneStep> printed;
  const TuneOutcome outcome = tune(options_, [&](const TuneStep& step) { printed.push_back(step); });
  ASSERT_TRUE(outcome.result) << outcome.failure;
  EXPECT_TRUE(outcome.withinTolerance);
  EXPECT_EQ(outcome.result->value, 16);
  EXPECT_LT(outcome.result->ci95[1] - outcome.result->ci95[0], options_.tolerance);
  EXPECT_NEAR(outcome.result->rtp, 0.5, options_.tolerance);
  EXPECT_EQ(printed.size(), outcome.steps.size());
  // Every step after the spins were settled plays the same spins, so the steps compare.
  EXPECT_EQ(outcome.steps.back().spins, outcome.result->spins);
  const engine::MathTables tuned = engine::parseMathJson(outcome.tunedJson);
  EXPECT_EQ(tuned.paytable[0].prize, 16);
  EXPECT_EQ(tuned.name, "one row, tuned: paytable[0].prize = 16 for a return of 0.5 at 1 lines, bet 1");
}

TEST_F(TuneTest, SaysSoWhenTheTargetIsOutOfReach) {
  options_.targetRtp = 5.0;  // a prize of 100 returns 3.125 at most
  const TuneOutcome outcome = tune(options_);
  EXPECT_FALSE(outcome.result);
  EXPECT_NE(outcome.failure.find("the target 5.00000 is out of reach in 1 .. 100"), std::string::npos)
      << outcome.failure;
}

TEST_F(TuneTest, RefusesAPathThatNamesNoNumberAndAValueTheFileCannotHold) {
  options_.targetRtp = 0.5;
  options_.vary = "paytable[0].icons";
  EXPECT_THROW(tune(options_), engine::MathFileError);
  options_.vary = "paytable[0].prize";
  options_.range = std::array<double, 2>{1, 5'000'000};  // past what the credit can pay
  try {
    tune(options_);
    ADD_FAILURE() << "a prize overflowing the credit was played";
  } catch (const engine::MathFileError& e) {
    EXPECT_NE(std::string(e.what()).find("--vary: paytable[0].prize = 5000000: paytable[0].prize:"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace slotsim
