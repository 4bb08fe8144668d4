// A launch over a saved game whose bonus round was cut short reopens that round on the
// machine screen, with what was picked before, and pays what the round would have paid.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bonus/frog_script.h"
#include "bonus/sun_script.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/services/memory_settings_store.h"
#include "platform/sqlite/sqlite_settings_store.h"
#include "round_session.h"

namespace resume_test {
namespace {

using engine::SlotState;

using Moves = std::vector<std::vector<std::int32_t>>;
// The frog's shuffle dealing class 4, which leads on to the second stage, to frog 3: the
// player's first pick.
const Moves kFrog3LeadsOn = {{0, 1, 4, 3, 4}};
// Suns 1 and 2 holding 10 and 20: the first two values of the sun table.
const Moves kTwoGoodSuns = {{0}, {1}};

struct ResumeCase {
  const char* name;
  SlotState round;
  // Where the game ends: the first frame at which this holds.
  std::function<bool(RoundSession&)> endsWhen;
  // The draws of the player's first moves, forced: the round the case needs.
  Moves moves = {};

  // GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
  // without it the parameter would show as raw bytes.
  friend void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }
};

// The reference and the cut-short session both start from this seed, so they reach the same round.
// The resumed one gets kSeed + 1000, so an equal payout cannot come from merely repeating the
// draws.
constexpr std::uint64_t kSeed = 1;

// Counts values above zero only. Zero marks a sun not picked yet, so a negative value would be a
// sun picked but not a good one.
int goodSuns(RoundSession& s) {
  int n = 0;
  for (const std::int32_t v : s.slot().getBonusValues()) n += v > 0;
  return n;
}

bool onRoundScreen(RoundSession& s) { return s.machine().awardingBonus && s.manager().currentBonus; }

// On the machine screen, the spin into the case's round played, its first move forced.
void enterRound(RoundSession& s, const ResumeCase& c) {
  // A failed ASSERT leaves only this helper, not the test that called it, which is why callers
  // wrap the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(s.openMachine());
  ASSERT_TRUE(s.spinInto(c.round));
  // Only queued here: move() hands the lists to the random source one at a time, just before the
  // press that uses them, so the spin above draws nothing from them.
  s.forceMoves(c.moves);
}

class ResumeAfterRestart : public ::testing::TestWithParam<ResumeCase> {};

// Runs three sessions: a reference played to its end, one with the same seed dropped once endsWhen
// holds, and one opened over the dropped session's store. The third must show the round as it was
// left and finish with the reference's credit.
TEST_P(ResumeAfterRestart, ReopensTheRoundWhereItWasAndPaysWhatItWouldHavePaid) {
  const ResumeCase& c = GetParam();
  platform::MemorySettingsStore referenceStore;
  RoundSession reference(referenceStore, kSeed);
  ASSERT_NO_FATAL_FAILURE(enterRound(reference, c));
  ASSERT_TRUE(reference.playOut());
  // Guards the forced draws themselves: if frog 3 did not lead to BONUS3, the two second-stage
  // cases would wait for a state that never comes.
  if (c.moves == kFrog3LeadsOn) {
    EXPECT_EQ(reference.statesSeen().count(SlotState::BONUS3), 1u) << "the forced frog leads on";
  }
  const std::uint32_t paid = reference.slot().getCredit();

  // Declared outside the block below so that what the session saved outlives it. Leaving the block
  // destroys the session, which ends that launch, so its state and values are copied out first.
  platform::MemorySettingsStore store;
  SlotState left = SlotState::BET;
  engine::BonusValues valuesLeft{};
  {
    RoundSession ended(store, kSeed);
    ASSERT_NO_FATAL_FAILURE(enterRound(ended, c));
    // The condition is asked before the first step, so a case whose condition already holds ends
    // right after the spin, at frame 0. The limit is 60 * 120 = 7200 frames, two minutes at 60
    // frames a second.
    for (int frame = 0; !c.endsWhen(ended); ++frame) {
      ASSERT_LT(frame, 60 * 120) << "the game never came to where it is to end";
      ended.step();
    }
    left = ended.slot().getState();
    valuesLeft = ended.slot().getBonusValues();
  }
  ASSERT_NE(left, SlotState::BET);

  RoundSession resumed(store, kSeed + 1000);
  ASSERT_TRUE(resumed.openMachine());
  EXPECT_TRUE(resumed.log().contains(fmt::format("Resumed bonus round {} after a restart", static_cast<int>(left))));
  // A single frame is far below the five seconds the player waits, so everything checked before
  // playOut() is the round as restored, with no move made on it.
  resumed.step();
  ASSERT_TRUE(onRoundScreen(resumed)) << "Play leads straight into the round";
  if (left == SlotState::BONUS4 || left == SlotState::BONUS5) {
    EXPECT_EQ(resumed.slot().getState(), SlotState::BET) << "the round plays itself as its screen opens";
  } else {
    EXPECT_EQ(resumed.slot().getState(), left);
    EXPECT_EQ(resumed.slot().getBonusValues(), valuesLeft);
  }
  platform::SceneObject& screen = *resumed.manager().currentBonus;
  if (auto* sun = screen.get<bonus::Bonus1Script>()) {
    for (int n = 1; n <= bonus::Bonus1Script::kSuns; ++n) {
      const std::int32_t value = valuesLeft[static_cast<std::size_t>(n - 1)];
      const auto* label = sun->sun(n)->child(0)->get<platform::Label>();
      EXPECT_EQ(label->text, value > 0 ? std::to_string(value) : "") << "sun " << n;
    }
    // Finds the first zero: with 10 and 20 picked it goes 1, 2, 3 and expects the focus on sun 3.
    // The search needs a zero to stop at, which both sun cases leave, having picked two suns at
    // most.
    int unpicked = 1;
    while (valuesLeft[static_cast<std::size_t>(unpicked - 1)] != 0) ++unpicked;
    const platform::Button* focused = resumed.backend().runtime().focus().current();
    EXPECT_EQ(focused ? &focused->object() : nullptr, sun->sun(unpicked)) << "the focus starts on a sun still to pick";
  }
  // The same script serves both frog stages, so the state left behind decides whether the second
  // look is due.
  if (auto* frog = screen.get<bonus::Bonus2Script>(); frog && left == SlotState::BONUS3) {
    EXPECT_EQ(frog->BGImageFor3->sprite, frog->Bonus3BGSprite) << "the second stage's look";
  }

  ASSERT_TRUE(resumed.playOut());
  EXPECT_EQ(resumed.slot().getCredit(), paid);
  EXPECT_EQ(store.getInt("PCREDIT", 0), static_cast<std::int32_t>(paid));
  EXPECT_EQ(resumed.awardsShown(), 0) << "an award already paid is not shown again";
  EXPECT_TRUE(resumed.log().contains("Presentation paid " + std::to_string(resumed.slot().getBonusPrize())));
}

INSTANTIATE_TEST_SUITE_P(
    EachRoundAndStage, ResumeAfterRestart,
    ::testing::Values(
        ResumeCase{"SunBeforeItsScreen", SlotState::BONUS1, [](RoundSession& s) { return !onRoundScreen(s); }},
        ResumeCase{"SunAfterTwoGoodSuns", SlotState::BONUS1,
                   [](RoundSession& s) { return goodSuns(s) == 2 && s.slot().getState() == SlotState::BONUS1; },
                   kTwoGoodSuns},
        ResumeCase{"FrogFirstStage", SlotState::BONUS2, onRoundScreen},
        ResumeCase{"FrogBetweenItsStages", SlotState::BONUS2,
                   [](RoundSession& s) { return s.slot().getState() == SlotState::BONUS3; }, kFrog3LeadsOn},
        ResumeCase{"FrogSecondStageOnScreen", SlotState::BONUS2,
                   [](RoundSession& s) {
                     // The screen may not exist yet or may hold another script, so the pointer is
                     // checked before the sprite is read. This case waits for the sprite too,
                     // while the one above ends at the first frame in BONUS3.
                     auto* frog =
                         s.manager().currentBonus ? s.manager().currentBonus->get<bonus::Bonus2Script>() : nullptr;
                     return s.slot().getState() == SlotState::BONUS3 && frog &&
                            frog->BGImageFor3->sprite == frog->Bonus3BGSprite;
                   },
                   kFrog3LeadsOn},
        ResumeCase{"JaguarBeforeItsScreen", SlotState::BONUS4, [](RoundSession&) { return true; }},
        ResumeCase{"RouletteBeforeItsScreen", SlotState::BONUS5, [](RoundSession&) { return true; }},
        ResumeCase{"DiceBeforeTheThrow", SlotState::BONUS6, onRoundScreen}),
    [](const auto& test) { return std::string(test.param.name); });

// A choice of the settings screen holding a value of the wrong kind (written by hand, or by
// another program) is one log line: the credit and the sun round open in the save are kept.
TEST(ResumeAfterRestart, AChoiceOfTheWrongKindCostsNeitherTheCreditNorTheOpenRound) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / fmt::format("wrong-kind-{}", ::getpid());
  const std::filesystem::path file = folder / "slot.db";
  // Each entry is a whole VALUES tuple pasted into the INSERT below: text, a fraction or a blob
  // under one settings key.
  for (const char* edit : {"('x.view.reducedmotion', 'yes')", "('x.audio.mute', 'abc')", "('x.audio.effects', 0.5)",
                           "('x.settings.language', 'klingon')", "('x.view.largertext', x'00ff')"}) {
    SCOPED_TRACE(edit);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::uint32_t credit = 0;
    {
      // This block ends before SQLite opens the file directly, so the session and its store are
      // already destroyed when the row is edited.
      platform::CaptureLog storeLog;
      platform::SqliteSettingsStore store(file, storeLog);
      RoundSession ended(store, 1);
      ASSERT_TRUE(ended.openMachine());
      ASSERT_TRUE(ended.spinInto(SlotState::BONUS1));
      ended.forceMoves(kTwoGoodSuns);
      for (int frame = 0; goodSuns(ended) < 2; ++frame) {
        ASSERT_LT(frame, 60 * 120);
        ended.step();
      }
      ASSERT_EQ(ended.slot().getState(), SlotState::BONUS1);
      credit = ended.slot().getCredit();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = fmt::format("INSERT OR REPLACE INTO settings (key, value) VALUES {}", edit);
    // EXPECT and not ASSERT, so that a failed statement still reaches sqlite3_close.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    platform::CaptureLog storeLog;
    platform::SqliteSettingsStore store(file, storeLog);
    EXPECT_EQ(storeLog.lines().size(), 1u);
    RoundSession resumed(store, 1001);
    ASSERT_TRUE(resumed.openMachine());
    EXPECT_TRUE(resumed.log().contains("Resumed bonus round 1 after a restart"));
    EXPECT_EQ(resumed.slot().getCredit(), credit);
    ASSERT_TRUE(resumed.playOut());
  }
  std::filesystem::remove_all(folder);
}

void spinToAnAward(RoundSession& s) {
  ASSERT_TRUE(s.openMachine());
  ASSERT_TRUE(s.spinIntoAnAward());
}

// The credit settles it: an award paid twice would leave the resumed session above the reference,
// and one lost at the cut would leave it below.
TEST(ResumeAfterRestart, AnAwardCutShortIsNeitherShownNorPaidAgain) {
  platform::MemorySettingsStore referenceStore;
  RoundSession reference(referenceStore, kSeed);
  ASSERT_NO_FATAL_FAILURE(spinToAnAward(reference));
  // step() counted the award on the frame it appeared, so the count is already 1 before the
  // reference is played out.
  const int awards = reference.awardsShown();
  ASSERT_TRUE(reference.playOut());

  platform::MemorySettingsStore store;
  SlotState left = SlotState::BET;
  {
    RoundSession ended(store, kSeed);
    ASSERT_NO_FATAL_FAILURE(spinToAnAward(ended));
    // Advances the backend directly rather than through step(), so the scripted player makes no
    // move and the session's counters stay as they are.
    ended.backend().advance(0.7);  // into the count-up
    ASSERT_TRUE(ended.machine().awardingJackpot);
    left = ended.slot().getState();
  }
  RoundSession resumed(store, kSeed + 1000);
  ASSERT_TRUE(resumed.openMachine());
  // The spin may have opened a round as well as the award. Comparing two booleans covers both
  // outcomes: the line must be logged exactly when a round was left open.
  EXPECT_EQ(resumed.log().contains(fmt::format("Resumed bonus round {} after a restart", static_cast<int>(left))),
            left != SlotState::BET);
  ASSERT_TRUE(resumed.playOut());
  EXPECT_EQ(resumed.awardsShown(), 0) << "the award was shown before the restart";
  EXPECT_EQ(awards, 1);
  EXPECT_EQ(resumed.slot().getCredit(), reference.slot().getCredit());
  EXPECT_EQ(store.getInt("PCREDIT", 0), static_cast<std::int32_t>(reference.slot().getCredit()));
}

}  // namespace
}  // namespace resume_test
