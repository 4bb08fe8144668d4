// When the machine asks for and shows the interstitial: the cadence of presentations at
// the normal pace, and the spacing in game time that holds a due one back at quick and turbo.

#include "machine/ad_cadence.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

struct Shown {
  std::vector<int> requests;  // after which presentations, counted from 1
  std::vector<int> shows;
};

// `count` presentations, the first spin at 0 and one presentation every `every` seconds.
Shown run(int count, double every, bool paced) {
  machine::AdCadence cadence;
  cadence.spinStarted(0);
  Shown shown;
  for (int n = 1; n <= count; ++n) {
    const machine::AdCadence::Due due = cadence.presentationEnded(n * every, paced);
    if (due.request) shown.requests.push_back(n);
    if (due.show) shown.shows.push_back(n);
  }
  return shown;
}

TEST(AdCadence, NormalKeepsThePresentationCadenceAndQuickerPacesWaitForTheSpacing) {
  struct Case {
    const char* what;
    double every;
    bool paced;
    std::vector<int> shows;
  };
  const Case cases[] = {
      {"normal, however quick the spins", 0.5, false, {31, 61, 91, 121}},
      {"paced, slower than the spacing", 3, true, {31, 61, 91, 121}},
      // Due at 31 (15.5 s), held until the first presentation at 60 s; due again at 121 (60.5 s),
      // held until 120 s.
      {"paced, two spins a second", 0.5, true, {120}},
      // Due at 31 (31 s), shown at 60 s; due at 61 (61 s) and shown at 120 s.
      {"paced, a spin a second", 1, true, {60, 120}},
  };
  for (const Case& c : cases) {
    const Shown shown = run(130, c.every, c.paced);
    EXPECT_EQ(shown.shows, c.shows) << c.what;
    EXPECT_EQ(shown.requests, (std::vector<int>{16, 46, 76, 106})) << c.what << ": requests keep the cadence";
  }
}

TEST(AdCadence, TheSpacingIsASettingOfTheController) {
  machine::AdCadence cadence;
  cadence.spacingSeconds = 10;
  cadence.spinStarted(100);
  std::vector<int> shows;
  for (int n = 1; n <= 40; ++n)
    if (cadence.presentationEnded(100 + 0.25 * n, true).show) shows.push_back(n);
  EXPECT_EQ(shows, std::vector<int>{40}) << "due at 31 (107.75 s), shown at 110 s";
}

TEST(AdCadence, AtTurboTheMachineHoldsADueInterstitialUntilAMinuteHasPassed) {
  MachineRig rig;
  rig.settings.setInt(shell::kSpinSpeedChoice.key, static_cast<std::int32_t>(shell::SpinSpeed::kTurbo));
  rig.start();
  const auto shows = [&] {
    int count = 0;
    for (const std::string& call : rig.runtime().ads().calls()) count += call.rfind("interstitial show", 0) == 0;
    return count;
  };
  const double firstSpin = rig.runtime().time();
  for (int spin = 1; spin <= 31; ++spin) {
    rig.spin(kLosing);
    ASSERT_TRUE(rig.finishPresentation());
  }
  ASSERT_LT(rig.runtime().time() - firstSpin, 60);
  EXPECT_EQ(shows(), 0) << "due, but less than a minute since the first spin";
  rig.backend.advance(60 - (rig.runtime().time() - firstSpin));
  rig.spin(kLosing);
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_EQ(shows(), 1);
  EXPECT_TRUE(rig.runtime().ads().overlayShowing());
}

}  // namespace
}  // namespace machine_test
