// The bridge: the trace of a spin, the display arrays, a refused spin, bonus switching
// and the hand-back.

#include <gmock/gmock.h>

#include <algorithm>

#include "machine_rig.h"

namespace machine_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The lines from the first trace line of the last spin on.
std::vector<std::string> traceOf(const std::vector<std::string>& lines) {
  // Searches from the end, so the traces of earlier spins are skipped. A trace has two lines
  // before its separator, here "0zzzz0" and "BET". With the separator at index 2, base() points
  // one past it, at 3, and taking 3 off gives index 0, the first line of the trace. At least two
  // lines must therefore precede the separator.
  const auto from = std::find(lines.rbegin(), lines.rend(), "=================================================");
  if (from == lines.rend()) return {};
  return {from.base() - 3, lines.end()};
}

// With one line played, the only win is the three 3s that open the middle row, worth 7. The logged
// numbers follow from that: 10006 is 10000 less the stake of 1 plus the 7, so the credit is traced
// after the prize is added. Icon Mask 224 is 32 + 64 + 128, bits 5, 6 and 7, the same cells that
// winners marks.
TEST(Bridge, TracesAKnownGridAndFillsTheDisplayArrays) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  const Rows rows = {"01234", "33301", "56789"};
  rig.spin(rows);
  ASSERT_EQ(rig.slot().getSlotPrize(), 7u);
  ASSERT_TRUE(rig.finishPresentation());
  const std::vector<std::string> trace = traceOf(rig.logLines());
  ASSERT_GE(trace.size(), 12u);
  EXPECT_THAT(std::vector<std::string>(trace.begin(), trace.begin() + 12),
              ElementsAre("0zzzz0", "BET", "=================================================", "HANDS 1 LINES 1 BET 1",
                          "STATE: 0 CREDIT 10006", "(  0  1  2  3  4  )", "( [3][3][3] 0  1  )",
                          "(  5  6  7  8  9  ) LineMask 1", "Icon Mask 224",
                          "PRIZE: 7 BONUS 0 JACK 0 SENA 0 SENAVALUE 20000", "using prize", "Playing Paid Animation"))
      << "the presentation's first line follows the bridge's trace";
  const std::array<std::int32_t, 15> icons = {0, 1, 2, 3, 4, 3, 3, 3, 0, 1, 5, 6, 7, 8, 9};
  EXPECT_THAT(rig.g().characters, ElementsAreArray(icons));
  EXPECT_THAT(rig.g().winners, ElementsAre(0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0));
  // Compares addresses: the display has to point at the engine's own values, not at a copy.
  EXPECT_EQ(rig.g().bonusValues, &rig.slot().getBonusValues());
}

// The fixed indices hold because traceOf puts the separator at 2, which leaves HANDS at 3, STATE
// at 4, the three rows at 5 to 7 and the icon mask at 8.
TEST(Bridge, ALosingGridHasNoBracketsAndEmptyMasks) {
  MachineRig rig;
  rig.start();
  rig.spin(kLosing);
  const std::vector<std::string> trace = traceOf(rig.logLines());
  ASSERT_GE(trace.size(), 9u);
  EXPECT_EQ(trace[5], "(  0  0  2  0  0  )");
  EXPECT_EQ(trace[6], "(  1  1  3  1  1  )");
  EXPECT_EQ(trace[7], "(  0  0  2  0  0  ) LineMask 0");
  EXPECT_EQ(trace[8], "Icon Mask 0");
  EXPECT_THAT(rig.g().winners, ElementsAreArray(std::array<std::int32_t, 15>{}));
}

// A full spin runs first, so the arrays hold contents that a stray write would change and the
// presentation is idle again.
TEST(Bridge, ARefusedSpinLogsNothingAndLeavesTheArraysAlone) {
  MachineRig rig;
  rig.start();
  rig.spin(kLosing);
  ASSERT_TRUE(rig.finishPresentation());
  const auto characters = rig.g().characters;
  const auto* values = rig.g().bonusValues;
  rig.slot().debugCredit(3);  // below the stake of 25
  const std::size_t logged = rig.logLines().size();
  const std::size_t clicks = rig.backend.recordedAudio().played(rig.controller().aud->id()).size();

  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  rig.backend.advance(0.5);
  EXPECT_EQ(rig.logLines().size(), logged);
  EXPECT_EQ(rig.g().characters, characters);
  EXPECT_EQ(rig.g().bonusValues, values);
  EXPECT_EQ(rig.g().fastForward, 0);
  EXPECT_EQ(rig.slot().getCredit(), 3u) << "a refused spin costs nothing";
  EXPECT_THAT(rig.backend.recordedAudio().played(rig.controller().aud->id()), ::testing::SizeIs(clicks + 1));
  EXPECT_EQ(rig.backend.recordedAudio().played(rig.controller().aud->id()).back(), "buttonClick");
  // An accepted spin blanks all the cells at the press, so visible cells show that no presentation
  // began.
  for (int cell = 0; cell < 15; ++cell) EXPECT_TRUE(rig.cell(cell).enabled()) << "cell " << cell << " stays visible";
}

TEST(BonusSwitching, ARoundHidesTheBetControlsUntilItsScreenHandsBack) {
  MachineRig rig;
  rig.start();
  rig.manager().Bonus4 = testBonusTemplate("TestJaguar");
  rig.slot().setDebugState(engine::SlotState::BONUS4, false);
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.g().awardingBonus; }, 5));
  rig.backend.step();
  ASSERT_TRUE(rig.manager().currentBonus);
  EXPECT_EQ(rig.manager().currentBonus->name(), "TestJaguar");
  EXPECT_FALSE(rig.object(gp::kBetObjects).activeSelf());
  EXPECT_FALSE(rig.object(gp::kBack).activeInHierarchy()) << "no way off the screen while a round is up";
  EXPECT_FALSE(rig.object(gp::kPrizeListButton).activeInHierarchy());
  EXPECT_FALSE(rig.object(gp::kSettingsButton).activeInHierarchy());
  EXPECT_FALSE(rig.backend.press(gp::kBack));

  // No grid was queued for this spin, so the line prize comes from the seeded draws and is read
  // back instead of written as a number. TestBonus plays the round out in its start(), so the
  // bonus prize is settled by now.
  const std::uint32_t linePrize = rig.slot().getSlotPrize();
  const std::uint32_t bonusPrize = rig.slot().getBonusPrize();
  ASSERT_GT(bonusPrize, 0u);
  rig.backend.advance(2);
  EXPECT_EQ(rig.g().fastForward, 1) << "the presentation waits for the hand-back";
  rig.manager().currentBonus->get<TestBonus>()->handBack();
  rig.backend.step();
  EXPECT_FALSE(rig.manager().currentBonus) << "the handle turns null once the screen is gone";
  EXPECT_TRUE(rig.object(gp::kBetObjects).activeSelf());
  EXPECT_FALSE(rig.g().awardingBonus || rig.g().awardingSena || rig.g().awardingJackpot);
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_EQ(rig.g().paidAmount, static_cast<std::int32_t>(linePrize + bonusPrize));
  EXPECT_EQ(rig.text(gp::kPaid), std::to_string(linePrize + bonusPrize));
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
}

// The saved card and the debug switches make one spin win both awards. Each award gets a template
// with its own name, so the test can tell which screen came up.
TEST(BonusSwitching, AFullSenaCardWithAJackpotShowsOnlyTheSenaAward) {
  MachineRig rig({.useSena = true});
  rig.settings.setInt("PFLAGS", 1);
  rig.settings.setInt("SENAMASK", 0b011111);  // one number to go
  rig.start();
  rig.setBet(2);
  rig.manager().senaBonus = testBonusTemplate("TestSena");
  rig.manager().JackpotBonus = testBonusTemplate("TestJackpot");
  // Filled only so that the check below can see the award empty it.
  rig.controller().senaCovered = {7};
  rig.slot().setDebugSena(true);
  rig.slot().setDebugState(engine::SlotState::BET, true);
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  ASSERT_GT(rig.slot().getSenaPrize(), 0u);
  ASSERT_NE(rig.slot().getPayJackpot(), 0u);
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.g().awardingSena; }, 5));
  rig.backend.step();
  EXPECT_EQ(rig.manager().currentBonus->name(), "TestSena");
  EXPECT_FALSE(rig.g().awardingJackpot);
  EXPECT_TRUE(rig.object(gp::kBetObjects).activeSelf()) << "an award leaves the controls shown";
  EXPECT_TRUE(rig.controller().senaCovered.empty());
  rig.manager().currentBonus->get<TestBonus>()->handBack();
  // Remembers the flag across checks, since a jackpot award that came and went would leave no sign
  // in the final state.
  bool jackpotScreen = false;
  ASSERT_TRUE(rig.backend.runUntil(
      [&] {
        jackpotScreen = jackpotScreen || rig.g().awardingJackpot;
        return rig.g().fastForward == 0;
      },
      10));
  EXPECT_FALSE(jackpotScreen) << "the jackpot is credited, and shown on the credit label at the end";
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
}

// The pending round is engine state, reached through the controller, so it outlasts the machine
// screen and the slot stays in BONUS1 until the round is played out.
TEST(BonusSwitching, AStrandedRoundIsPlayedWhenTheScreenStartsAgain) {
  MachineRig rig;
  rig.start();
  rig.slot().setDebugState(engine::SlotState::BONUS1, false);
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  rig.backend.advance(0.5);
  ASSERT_EQ(rig.slot().getState(), engine::SlotState::BONUS1);
  ASSERT_TRUE(rig.backend.press(gp::kBack));  // mid-presentation, before the round's screen
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.runtime().currentScreen() == names::kMainMenu; }, 1));
  ASSERT_EQ(rig.slot().getState(), engine::SlotState::BONUS1) << "the round is stranded";

  // Loaded directly and not through enterMachine(), whose further 0.3 s would hide a bonus screen
  // that came up late.
  rig.runtime().loadScreen(names::kGameplay);
  rig.backend.step();
  ASSERT_TRUE(rig.manager().currentBonus) << "the stranded round's screen is up at once";
  EXPECT_TRUE(rig.g().awardingBonus);
  EXPECT_FALSE(rig.object(gp::kBetObjects).activeSelf());
  // Whichever screen the round has, it plays the round in the engine and hands back.
  engine::playOutBonus(rig.slot());
  // This is the round's regular screen, not a TestBonus, so the test makes the hand-back call
  // itself, after the engine has finished the round.
  rig.manager().EndBonus();
  rig.backend.step();
  EXPECT_FALSE(rig.manager().currentBonus);
  ASSERT_TRUE(rig.finishPresentation());
  EXPECT_EQ(rig.slot().getState(), engine::SlotState::BET);
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
  // On this path the paid label shows the bonus prize alone, where an uninterrupted round shows
  // the line prize and the bonus prize together.
  EXPECT_EQ(rig.text(gp::kPaid), std::to_string(rig.slot().getBonusPrize()));

  const std::uint32_t hands = rig.slot().hands;
  rig.spin(kLosing);
  EXPECT_EQ(rig.slot().hands, hands + 1) << "spins are played again";
}

}  // namespace
}  // namespace machine_test
