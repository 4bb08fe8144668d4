// The "credit too low" dialog: a refused spin says why and offers the largest stake the credit
// pays, the store or a close, all on the keyboard; nothing changes the stake without a press.

#include "machine/low_credit.h"

#include <gmock/gmock.h>

#include "machine_rig.h"

namespace machine_test {
namespace {

namespace lc = names::low_credit;
using machine::Stake;

// Lowers the credit below the stake, spins, and follows the dialog that appears instead of the
// spin. The offer is first checked as a plain function of credit and current stake, then through
// the screen: the message, the focus, the keys and the stake left behind. The dialog is looked up
// through the component on the manager object, whose dialog() is null while none is open, and each
// press is followed by a step before that is read.
machine::LowCredit& lowCredit(MachineRig& rig) {
  return *rig.runtime().findComponent<machine::LowCredit>(names::kManager);
}

TEST(LowCredit, TheOfferIsTheLargestStakeTheCreditPaysWithoutRaisingLinesOrBet) {
  struct Case {
    std::uint64_t credit;
    Stake current;
    std::optional<Stake> offered;
  };
  // The current stake is a ceiling on both lines and bet: a credit of 100000 still offers 3 x 4.
  // The smallest stake is 1 x 1, so a credit of 0 has no offer.
  const Case cases[] = {
      {60, {25, 10}, Stake{20, 3}},                                // 60 = 20 x 3 = 15 x 4 = ... : the most lines
      {249, {25, 10}, Stake{24, 10}},                              // 24 x 10 beats 25 x 9
      {7, {25, 1}, Stake{7, 1}},      {30, {5, 10}, Stake{5, 6}},  // never more lines than now
      {1, {1, 2}, Stake{1, 1}},       {0, {25, 10}, std::nullopt}, {100000, {3, 4}, Stake{3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credit);
    const std::optional<Stake> offered = machine::largestStakeWithin(c.credit, c.current);
    // An ASSERT, because the block below dereferences both optionals after testing only one.
    ASSERT_EQ(offered.has_value(), c.offered.has_value());
    if (offered) {
      EXPECT_EQ(offered->lines, c.offered->lines);
      EXPECT_EQ(offered->bet, c.offered->bet);
    }
  }
}

TEST(LowCredit, SpaceBelowTheStakeOpensTheDialogAndItsFocusTakesTheLowerStake) {
  MachineRig rig;
  rig.start();
  rig.setLines(25);
  rig.setBet(10);
  rig.slot().debugCredit(60);
  // A refused spin must leave this count as it was; only the spin at the lower stake adds one.
  const std::uint32_t hands = rig.slot().hands;
  rig.backend.pressKey(platform::Key::Space);
  rig.backend.step();
  ASSERT_NE(lowCredit(rig).dialog(), nullptr) << "a refused spin says why";
  EXPECT_EQ(rig.slot().hands, hands);
  EXPECT_EQ(rig.text(lc::kMessage), "Your credit of 60 is below the stake of 250.");
  EXPECT_EQ(rig.text(std::string(lc::kLower) + "/Caption"), "STAKE 60");
  EXPECT_EQ(rig.slot().getBetPrice(), 250u) << "nothing lowered without asking";
  EXPECT_EQ(rig.runtime().focus().current(), rig.object(lc::kLower).get<platform::Button>());

  rig.backend.pressKey(platform::Key::Space);  // the dialog's scope: Space presses the focus
  rig.backend.step();
  EXPECT_EQ(lowCredit(rig).dialog(), nullptr);
  EXPECT_EQ(rig.slot().getLines(), 20u);
  EXPECT_EQ(rig.slot().getBet(), 3u);
  EXPECT_EQ(rig.text(names::gameplay::kStakeText), "60");
  EXPECT_EQ(rig.settings.getInt("x.machine.lines", 0), 20) << "kept like any change of the lines";

  // Queued only now because queueGrid builds the draws for the engine's current lines and bet,
  // which the dialog has just changed to 20 and 3.
  rig.queueGrid(kLosing);
  rig.backend.pressKey(platform::Key::Space);
  rig.backend.step();
  EXPECT_EQ(rig.slot().hands, hands + 1) << "the next press spins at the lower stake";
}

TEST(LowCredit, CloseAndEscLeaveTheStakeAndHandEscBackAndTheStoreControlOpensTheStore) {
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "Close");
    MachineRig rig;
    rig.start();
    rig.setBet(10);
    // With no credit there is nothing to offer, so the lower-stake control is hidden and the focus
    // falls on the store.
    rig.slot().debugCredit(0);
    ASSERT_TRUE(rig.backend.press(names::gameplay::kSpin));
    rig.backend.step();
    ASSERT_NE(lowCredit(rig).dialog(), nullptr);
    EXPECT_FALSE(rig.object(lc::kLower).activeSelf()) << "no stake the credit pays";
    EXPECT_EQ(rig.runtime().focus().current(), rig.object(lc::kStore).get<platform::Button>());
    if (byEsc)
      rig.backend.pressKey(platform::Key::Back);
    else
      ASSERT_TRUE(rig.backend.press(lc::kClose));
    rig.backend.step();
    EXPECT_EQ(lowCredit(rig).dialog(), nullptr);
    EXPECT_EQ(rig.runtime().currentScreen(), names::kGameplay);
    EXPECT_EQ(rig.slot().getBet(), 10u);
    // The same key that closed the dialog in the Esc case now leaves the machine, which shows the
    // dialog no longer holds it.
    rig.backend.pressKey(platform::Key::Back);
    ASSERT_TRUE(rig.backend.runUntil([&] { return rig.runtime().currentScreen() == names::kMainMenu; }, 5));
  }
  // A fresh rig, since each pass above ends on the main menu with its dialog closed.
  MachineRig rig;
  rig.start();
  rig.slot().debugCredit(0);
  ASSERT_TRUE(rig.backend.press(names::gameplay::kSpin));
  rig.backend.step();
  ASSERT_TRUE(rig.backend.press(lc::kStore));
  ASSERT_TRUE(rig.backend.runUntil([&] { return rig.runtime().currentScreen() == names::kStore; }, 5));
}

}  // namespace
}  // namespace machine_test
