// The jackpot and sena awards: the count of the prize and of the machine's credit label.

#include <gtest/gtest.h>

#include "bonus/award_screen.h"
#include "bonus/jackpot_script.h"
#include "bonus/sena_script.h"
#include "chance_rig.h"
#include "layout/bonus_templates.h"
#include "names/names.h"
#include "slot_rig.h"

namespace chance_test {
namespace {

using engine::SlotState;

// The cases sit on both sides of each boundary: 29 and 30, then 1000 and 1001. With a large step
// of 500, 1000 units still step by 20, so the limit stays at 1000 whatever large step the screen
// passes.
TEST(AwardStep, OneUpTo29TwentyUpTo1000AndTheScreensLargeStepAbove) {
  struct Case {
    std::uint32_t units, largeStep, step;
  };
  for (const Case c : {Case{1, 1000, 1}, Case{29, 1000, 1}, Case{30, 1000, 20}, Case{1000, 1000, 20},
                       Case{1000, 500, 20}, Case{1001, 1000, 1000}, Case{1001, 500, 500}, Case{20000, 500, 500}}) {
    EXPECT_EQ(bonus::awardStep(c.units, c.largeStep), c.step) << c.units << " by " << c.largeStep;
  }
}

// What an award screen showed, frame by frame, until it handed back.
struct Counted {
  std::vector<std::string> prize;     // the prize label, each change
  std::vector<std::uint64_t> credit;  // the machine's credit label, each change
  double seconds = 0;
};

// Both lists record changes only, sampled as the run goes on. A label that changes twice between
// two samples leaves just its later value.
Counted watch(ChanceRig& rig, platform::SceneObject& screen) {
  Counted seen;
  auto* script = screen.get<bonus::AwardScreen>();
  const double from = rig.runtime().time();
  // Seeding the list with the label's starting value makes its size one more than the number of
  // changes, and lets the comparison below call back() without an empty check.
  seen.credit.push_back(std::stoull(rig.machineCredit().text));
  rig.runUntil(
      [&] {
        // Tested before the labels are read, so nothing is sampled through the script once the
        // machine has dropped the screen.
        if (rig.handedBack()) return true;
        if (seen.prize.empty() || seen.prize.back() != script->BonusText->text)
          seen.prize.push_back(script->BonusText->text);
        const std::uint64_t credit = std::stoull(rig.machineCredit().text);
        if (credit != seen.credit.back()) seen.credit.push_back(credit);
        return false;
      },
      10);
  seen.seconds = rig.runtime().time() - from;
  return seen;
}

// The credit label before the award, as the spin presentation leaves it.
std::uint32_t creditBeforeWins(engine::Slot& slot) {
  // The slot's credit already holds the spin's wins while the label doesn't, so each prize is
  // taken off again.
  return slot.getCredit() - slot.getSlotPrize() - slot.senaPrize - slot.getJackpot1Prize() - slot.getJackpot2Prize() -
         slot.badLuckPrize;
}

// The machine on a saved game whose two low jackpots stand at 199999.50 credits, at bet 2:
// the stake of 50 makes either 200000.
void startAtJackpotsOf200000(ChanceRig& rig) {
  // The store has to be filled before start(), when the engine reads the saved game. Jackpots are
  // saved in hundredths of a credit: 19999950 is 199999.50.
  rig.store().setInt("PFLAGS", 1);
  rig.store().setInt("PCREDIT", 100000);
  rig.store().setInt("PJACKPOT1", 19999950);
  rig.store().setInt("PJACKPOT2", 19999950);
  rig.start();
  // The bet can only be set after start(), which is what finds the slot.
  rig.slot().setBet(2);
}

// A spin onto five jackpot icons of level 2 on the middle line, pressed on the spin control;
// what the jackpot pays.
std::uint32_t spinToAJackpot(ChanceRig& rig) {
  // The lines and bet passed here must be those of the coming spin, so the caller sets the bet
  // first.
  engine::testing::pushAcceptedGrid(rig.random().forced(), {"00200", "88888", "00200"},
                                    static_cast<std::uint16_t>(rig.slot().getLines()),
                                    static_cast<std::uint16_t>(rig.slot().getBet()));
  rig.controller().OnBetClick();
  // No forced draw may be left over; otherwise the spin didn't use the grid as planned.
  EXPECT_EQ(rig.random().forcedLeft(), 0u);
  EXPECT_EQ(rig.slot().getJackpot1Prize(), 0u);
  return rig.slot().getJackpot2Prize();
}

TEST(JackpotAward, A200000CreditJackpotCounts2000In70StepsAndTheCreditRisesBy100PerUnit) {
  ChanceRig rig;
  startAtJackpotsOf200000(rig);
  const std::uint32_t paid = spinToAJackpot(rig);
  ASSERT_EQ(paid, 200000u);
  platform::SceneObject* screen = rig.awaitScreen("JackpotBonus");
  ASSERT_NE(screen, nullptr);
  // Drops what start-up and the spin logged, so the exact comparison below sees the award's lines
  // alone.
  rig.log().clear();
  const std::uint32_t startCredit = creditBeforeWins(rig.slot());
  EXPECT_EQ(rig.machineCredit().text, std::to_string(startCredit));
  EXPECT_EQ(screen->get<bonus::JackpotScript>()->CreditPlate.get(), &rig.machineCredit());
  const Counted seen = watch(rig, *screen);

  ASSERT_GE(seen.prize.size(), 3u);
  EXPECT_EQ(seen.prize.front(), "0") << "the prize label reads 0 for the first half second";
  EXPECT_EQ(seen.prize[1], "1000") << "2000, then its first step of 1000 in the same frame";
  EXPECT_EQ(seen.prize.back(), "0");
  EXPECT_EQ(seen.credit.back(), std::uint64_t{startCredit} + paid) << "ends exactly at the credit plus the jackpot";
  // One step of 1000 takes 2000 to 1000, 49 steps of 20 take that to 20, and 20 steps of 1 finish:
  // 70 in all.
  EXPECT_EQ(seen.credit.size(), 1u + 70u) << "one credit change per step";
  // Each unit is worth 100 credits, so steps of 1000, 20 and 1 raise the label by 100000, 2000 and
  // 100. The last rise is left out here; the final total is checked above.
  for (std::size_t i = 1; i + 1 < seen.credit.size(); ++i) {
    const std::uint64_t rise = seen.credit[i] - seen.credit[i - 1];
    EXPECT_TRUE(rise == 100000 || rise == 2000 || rise == 100) << "step " << i << " rose by " << rise;
  }
  const std::uint32_t j1 = rig.slot().getJackpot1Prize(), j2 = rig.slot().getJackpot2Prize();
  EXPECT_EQ(rig.log().lines(), (std::vector<std::string>{"2000", std::to_string(j1), std::to_string(j2)}))
      << "exactly three lines";
  EXPECT_FALSE(rig.gm().collectCoins->isPlaying());
  EXPECT_FALSE(rig.gm().BonusSounds->isPlaying());
  // Half a second before the count and a second after it, plus one frame for each of the 70 steps,
  // less a small tolerance.
  EXPECT_GE(seen.seconds, 1.5 + 70 * (1.0 / 60) - 0.05);
}

TEST(SenaAward, A20000SenaCountsIn107StepsAndWritesNoLogLines) {
  engine::SlotConfig withSena;
  withSena.useSena = true;
  ChanceRig rig(withSena);
  rig.store().setInt("PFLAGS", 1);
  rig.store().setInt("SENAMASK", 0x1f);  // five of the six numbers covered
  rig.start();
  rig.slot().setDebugSena(true);
  rig.playSpin(SlotState::BET);
  ASSERT_EQ(rig.slot().getSenaPrize(), 20000u);
  platform::SceneObject* screen = rig.awaitScreen("senaBonus");
  ASSERT_NE(screen, nullptr);
  rig.log().clear();
  const std::uint32_t startCredit = creditBeforeWins(rig.slot());
  const Counted seen = watch(rig, *screen);
  // Here a unit is one credit and the large step is 500: 38 steps take 20000 to 1000, then 49 of
  // 20 and 20 of 1 follow, making 107.
  EXPECT_EQ(seen.credit.size(), 1u + 107u);
  EXPECT_EQ(seen.credit.back(), startCredit + 20000u);
  EXPECT_EQ(seen.credit[1], startCredit + 500u);
  EXPECT_EQ(seen.prize.back(), "0");
  EXPECT_TRUE(rig.log().lines().empty());
}

TEST(SenaAward, AZeroPrizeSkipsTheCountAndHandsBackAfterASecond) {
  ChanceRig rig;
  rig.start();
  rig.spinInto(SlotState::BET);
  // A marker value: if the award wrote any other number to the label, a second entry would appear
  // in the recorded list.
  rig.machineCredit().text = "777";
  // The spin ran in the engine alone, so the screen is opened by hand. Passing true raises the
  // award flag, which must be cleared again before handedBack() holds.
  auto& screen = rig.open(layout::senaAwardTemplate(test_support::testAssets()), true);
  rig.backend().step();
  const Counted seen = watch(rig, screen);
  EXPECT_EQ(seen.credit, std::vector<std::uint64_t>{777});
  EXPECT_NEAR(seen.seconds, 1.5, 0.1);
  EXPECT_TRUE(rig.handedBack());
}

TEST(JackpotAward, LeavingTheMachineDuringTheAwardSilencesItsMusicAndCoins) {
  // Left while the award's music plays alone, then while the coins count over it.
  for (const double leaveAfter : {0.2, 0.8}) {
    // Each leaving time needs its own rig, since the test ends by loading another screen over the
    // machine.
    ChanceRig rig;
    startAtJackpotsOf200000(rig);
    ASSERT_EQ(spinToAJackpot(rig), 200000u);
    ASSERT_NE(rig.awaitScreen("JackpotBonus"), nullptr);
    rig.backend().advance(leaveAfter);
    shell::GameManager& gm = rig.gm();
    EXPECT_EQ(rig.backend().recordedAudio().played(gm.WinSounds->id()).back(), "jackpotFanfare");
    // These checks come before leaving because the silence expected at the end would prove nothing
    // if the sounds had never played.
    ASSERT_TRUE(gm.WinSounds->isPlaying()) << "the fanfare plays over the award's music";
    ASSERT_TRUE(gm.BonusSounds->isPlaying());
    // Coins start with the count at half a second: silent at 0.2, sounding at 0.8, as the 70 steps
    // last over a second.
    ASSERT_EQ(gm.collectCoins->isPlaying(), leaveAfter > 0.5);
    rig.runtime().loadScreen(names::kPrizeList);
    rig.backend().step();
    rig.backend().advance(0.05);
    EXPECT_EQ(rig.backend().recordedAudio().soundingCount(), 0u) << "left " << leaveAfter << " s into the award";
  }
}

}  // namespace
}  // namespace chance_test
