// The session meter on a clock the test moves: time played, the start of a new session
// after time away, the reality check's interval, and a clock that jumps.

#include "machine/session_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace machine {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using Time = SessionMeter::Time;

const Time kLaunch{seconds{1'700'000'000}};

// The player's doings, minute by minute from launch: a reading of the clock with an input
// at the same moment, a reading without input, or the clock set to another minute.
struct Step {
  enum Kind { kInput, kIdle, kSpin } kind;
  int minute;
};

struct Played {
  SessionMeter meter{kLaunch, {}};
  PlayTotals totals;

  void run(const std::vector<Step>& steps) {
    Time lastInput = kLaunch;
    for (const Step& step : steps) {
      const Time at = kLaunch + minutes{step.minute};
      if (step.kind == Step::kSpin) {
        meter.notePlayedSpin(at, totals);
        totals.spins += 1;
        totals.staked += 25;
        lastInput = at;
      } else {
        if (step.kind == Step::kInput) lastInput = at;
        meter.observe(at, lastInput);
      }
    }
  }
  minutes played() const { return std::chrono::duration_cast<minutes>(meter.figures(totals).played); }
};

TEST(SessionMeter, CountsTimePlayedButNotTimeAwayAndStartsAfreshAtTheFirstSpinBack) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int playedMinutes;
    int spins;
  };
  const Case cases[] = {
      {"steady play", {{Step::kSpin, 1}, {Step::kSpin, 5}, {Step::kIdle, 12}}, 12, 2},
      {"an idle stretch under half an hour is play",
       {{Step::kSpin, 1}, {Step::kIdle, 20}, {Step::kInput, 29}, {Step::kSpin, 50}},
       50,
       2},
      {"half an hour away: counted up to it, then nothing",
       {{Step::kSpin, 1}, {Step::kIdle, 45}, {Step::kIdle, 90}},
       31,
       1},
      {"input after time away keeps the old session until a spin",
       {{Step::kSpin, 1}, {Step::kIdle, 40}, {Step::kInput, 41}, {Step::kIdle, 44}},
       31,
       1},
      {"the first spin after time away starts a new session",
       {{Step::kSpin, 1}, {Step::kSpin, 2}, {Step::kIdle, 40}, {Step::kSpin, 41}, {Step::kIdle, 47}},
       6,
       1},
      {"a press the meter hears late still measures the pause before it",
       {{Step::kSpin, 1}, {Step::kInput, 35}, {Step::kSpin, 36}, {Step::kIdle, 38}},
       2,
       1},
  };
  for (const Case& c : cases) {
    Played p;
    p.run(c.steps);
    EXPECT_EQ(p.played(), minutes{c.playedMinutes}) << c.what;
    EXPECT_EQ(p.meter.figures(p.totals).spins, c.spins) << c.what;
  }
}

TEST(SessionMeter, TheNetResultIsWhatPlayWonLessWhatItStakedSinceTheSessionBegan) {
  SessionMeter meter{kLaunch, {.spins = 40, .staked = 1000, .won = 900}};
  EXPECT_EQ(meter.figures({.spins = 40, .staked = 1000, .won = 900}).net, 0);
  EXPECT_EQ(meter.figures({.spins = 42, .staked = 1050, .won = 900}).net, -50);
  const SessionFigures ahead = meter.figures({.spins = 43, .staked = 1075, .won = 1400});
  EXPECT_EQ(ahead.net, 425);
  EXPECT_EQ(ahead.spins, 3);

  // Away, then a spin: the new session starts from the totals just before that spin.
  meter.observe(kLaunch + minutes{40}, kLaunch);
  meter.notePlayedSpin(kLaunch + minutes{40}, {.spins = 43, .staked = 1075, .won = 1400});
  const SessionFigures fresh = meter.figures({.spins = 44, .staked = 1100, .won = 1410});
  EXPECT_EQ(fresh.spins, 1);
  EXPECT_EQ(fresh.net, -15);
}

TEST(SessionMeter, AClockSetBackNeverTakesTimeOffAndAClockSetOnCountsAtMostTheTimeBeforeAway) {
  Played p;
  p.run({{Step::kSpin, 0}, {Step::kInput, 10}, {Step::kInput, 20}});
  ASSERT_EQ(p.played(), minutes{20});
  // Set back by an hour: the jump counts nothing, and play goes on from the new reading.
  p.run({{Step::kInput, -40}});
  EXPECT_EQ(p.played(), minutes{20});
  p.run({{Step::kInput, -35}, {Step::kSpin, -30}});
  EXPECT_EQ(p.played(), minutes{30});
  EXPECT_EQ(p.meter.figures(p.totals).spins, 2) << "the same session";
  // Set on by a day with no input: at most the half hour before away.
  p.run({{Step::kIdle, 24 * 60}});
  EXPECT_EQ(p.played(), minutes{60});
}

// The last activity is brought back with the clock: otherwise it lies in the future, and a
// pause after the jump would count as play and never start a new session.
TEST(SessionMeter, APauseOfHalfAnHourAfterTheClockWasSetBackIsTimeAway) {
  Played p;
  p.run({{Step::kSpin, 0}, {Step::kIdle, 20}, {Step::kIdle, -60}, {Step::kIdle, -25}});
  EXPECT_EQ(p.played(), minutes{50}) << "20 before the jump, then the half hour before away";
  p.run({{Step::kSpin, -24}, {Step::kIdle, -20}});
  EXPECT_EQ(p.meter.figures(p.totals).spins, 1) << "the spin after the pause starts a new session";
  EXPECT_EQ(p.played(), minutes{4});
}

TEST(SessionMeter, ARealityCheckFallsDueEachIntervalOfPlayCountedFromTheLastAnswer) {
  Played p;
  p.meter.setCheckInterval(minutes{60});
  std::vector<Step> hour;
  for (int minute = 0; minute < 60; minute += 5) hour.push_back({Step::kSpin, minute});
  p.run(hour);
  p.run({{Step::kInput, 59}});
  EXPECT_FALSE(p.meter.checkDue()) << "59 minutes";
  p.run({{Step::kInput, 60}});
  EXPECT_TRUE(p.meter.checkDue()) << "60 minutes";
  // Answered late, at 70: the next check is an hour of play after the answer.
  p.run({{Step::kInput, 70}});
  p.meter.checkAnswered();
  EXPECT_FALSE(p.meter.checkDue());
  p.run({{Step::kInput, 90}, {Step::kInput, 110}, {Step::kInput, 129}});
  EXPECT_FALSE(p.meter.checkDue());
  p.run({{Step::kInput, 130}});
  EXPECT_TRUE(p.meter.checkDue());

  p.meter.setCheckInterval(minutes{0});
  EXPECT_FALSE(p.meter.checkDue()) << "off";
}

TEST(SessionMeter, AClockThatJumpsNeverRaisesASecondCheckAtOnce) {
  Played p;
  p.meter.setCheckInterval(minutes{30});
  p.run({{Step::kSpin, 0}, {Step::kInput, 15}, {Step::kInput, 30}});
  ASSERT_TRUE(p.meter.checkDue());
  p.meter.checkAnswered();
  // Back two hours, then on five hours: neither brings the next check before 30 more minutes of play.
  p.run({{Step::kInput, -90}, {Step::kIdle, 5 * 60}});
  EXPECT_TRUE(p.meter.checkDue()) << "the half hour before away was played";
  p.meter.checkAnswered();
  p.run({{Step::kIdle, 10 * 60}});
  EXPECT_FALSE(p.meter.checkDue()) << "time away is not play";
}

}  // namespace
}  // namespace machine
