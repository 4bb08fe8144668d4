// The machine screen's labels and controls: lines, bet, maximum bet, the jackpot
// plates, the sena card, and presses at any moment.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>

#include "machine_rig.h"
#include "shell/player_choices.h"

namespace machine_test {
namespace {

// Presses the machine screen's controls as a player would, by pointer, key or path, and compares
// the engine's lines, bet and credit with what the labels, overlays, leafs and plates show. The
// rig's setLines and setBet change the engine directly to set up a case, and the press that
// follows is what is under test. Dimming is read as alpha, from child images here and from the
// jackpot labels in the next helper. Later tests cover saved jackpots and the sena card, a long
// mixed run of presses, and leaving the screen during a presentation.
float alphaOf(MachineRig& rig, std::string_view parent, int child) {
  return rig.object(parent).find(std::to_string(child))->get<platform::Image>()->color.a;
}
// The level counts from 0, so level 0 is the first plate; the alpha is that of the label itself,
// not of a child image.
float jackpotAlpha(MachineRig& rig, int level) {
  return rig.runtime().findComponent<platform::Label>(gp::kJackpots[level])->color.a;
}

TEST(LineControl, WrapsFrom25To1WithItsOverlayLeafsAndDimmedJackpots) {
  MachineRig rig;
  rig.start();
  // Bet 2 alone would leave the plates lit at 25 lines, so the dimming checked below comes from
  // the drop to one line.
  rig.setBet(2);
  ASSERT_TRUE(rig.backend.press(gp::kLineButton));
  EXPECT_EQ(rig.slot().getLines(), 1u);
  EXPECT_EQ(rig.text(gp::kLinesText), "1");
  EXPECT_EQ(rig.text(gp::kStakeText), "2");
  EXPECT_TRUE(rig.object(gp::kLines).find("0")->activeSelf());
  for (int j = 1; j < 25; ++j) EXPECT_FALSE(rig.object(gp::kLines).find(std::to_string(j))->activeSelf()) << j;
  EXPECT_EQ(alphaOf(rig, gp::kLeafs, 0), 1.0f);
  for (int j = 1; j < 25; ++j) EXPECT_FLOAT_EQ(alphaOf(rig, gp::kLeafs, j), 0.2f) << j;
  for (int level = 0; level < 3; ++level) EXPECT_FLOAT_EQ(jackpotAlpha(rig, level), 0.4f);

  // The overlays go about 2 s after the last change; another change restarts the count.
  rig.backend.advance(1.5);
  ASSERT_TRUE(rig.backend.press(gp::kLineButton));
  rig.backend.advance(1.8);
  // About 3.3 s after the first press but only 1.8 s after the second: the overlay is still up
  // because the second press restarted the count.
  EXPECT_TRUE(rig.object(gp::kLines).find("1")->activeSelf());
  rig.backend.advance(0.4);
  for (int j = 0; j < 25; ++j) EXPECT_FALSE(rig.object(gp::kLines).find(std::to_string(j))->activeSelf()) << j;
}

// A long press, or Minus on the focused control, steps the lines and bet down, round to the top.
TEST(LineAndBetControls, StepDownByALongPressOrMinusAndRoundToTheTop) {
  struct Case {
    const char* name;
    std::string_view control;
    std::function<void(MachineRig&)> stepDown;
  };
  // Holds the pointer down on the control's position for 0.1 s longer than the long-press limit.
  // The step after Down lets the button see the press before time runs, and the release ends the
  // gesture so the next call starts afresh.
  const auto holdOn = [](std::string_view path) {
    return [path](MachineRig& rig) {
      const platform::Vec2 at = rig.runtime().worldToScreen(rig.object(path).worldPosition());
      rig.backend.queue(platform::PointerEvent{platform::PointerAction::Down, at.x, at.y, 0});
      rig.backend.step();
      rig.backend.advance(platform::Button::kLongPressSeconds + 0.1);
      rig.backend.queue(platform::PointerEvent{platform::PointerAction::Up, at.x, at.y, 0});
      rig.backend.step();
    };
  };
  // The key goes to whichever control has the focus, so the focus is set again on each call.
  const auto minusOn = [](std::string_view path) {
    return [path](MachineRig& rig) {
      rig.runtime().focus().set(rig.object(path).get<platform::Button>());
      rig.backend.pressKey(platform::Key::Minus);
    };
  };
  const Case cases[] = {{"held lines", gp::kLineButton, holdOn(gp::kLineButton)},
                        {"Minus on lines", gp::kLineButton, minusOn(gp::kLineButton)},
                        {"held bet", gp::kBetButton, holdOn(gp::kBetButton)},
                        {"Minus on bet", gp::kBetButton, minusOn(gp::kBetButton)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MachineRig rig;
    rig.start();
    rig.setLines(25);
    rig.setBet(1);
    const bool lines = c.control == gp::kLineButton;
    c.stepDown(rig);
    // One step takes 25 lines to 24 at bet 1, stake 24, or bet 1 round to 10 at 25 lines, stake
    // 250. The control that was not stepped must keep its value.
    EXPECT_EQ(rig.slot().getLines(), lines ? 24u : 25u);
    EXPECT_EQ(rig.slot().getBet(), lines ? 1u : 10u) << "from the lowest bet round to the top";
    EXPECT_EQ(rig.text(gp::kStakeText), lines ? "24" : "250");
    c.stepDown(rig);
    // The second step gives 23 x 1 = 23 or 25 x 9 = 225.
    EXPECT_EQ(rig.slot().getBetPrice(), lines ? 23u : 225u);
    EXPECT_EQ(rig.settings.getInt(lines ? "x.machine.lines" : "x.machine.bet", 0), lines ? 23 : 9) << "kept";
    rig.spin(kLosing);
    // The presentation of the spin has not been run to its end, so this step must change nothing.
    c.stepDown(rig);
    EXPECT_EQ(rig.slot().getBetPrice(), lines ? 23u : 225u) << "never during a presentation";
  }
}

TEST(JackpotPlates, DimUnlessAll25LinesAreBetAtTwoOrMore) {
  MachineRig rig;
  rig.start();
  ASSERT_TRUE(rig.backend.press(gp::kBetButton));  // 25 lines, bet 2
  EXPECT_FLOAT_EQ(jackpotAlpha(rig, 0), 1.0f);
  rig.setBet(10);
  ASSERT_TRUE(rig.backend.press(gp::kBetButton));  // wraps to bet 1
  EXPECT_EQ(rig.text(gp::kBetText), "1");
  EXPECT_EQ(rig.text(gp::kBetMultiplier), "1");
  // Still 25 lines, so here the bet alone dims the plates.
  EXPECT_FLOAT_EQ(jackpotAlpha(rig, 2), 0.4f);
}

// The plates and leafs show the bet the machine opens with, before any control is touched.
TEST(JackpotPlates, ShowTheirDimmingOnEntryInEveryArrangement) {
  struct Case {
    std::uint32_t lines;
    std::uint16_t bet;
    float jackpotAlpha;
  };
  // Each condition fails once on its own, {25, 1} on the bet and {1, 2} on the lines, then both
  // together; only {25, 2} meets both.
  const Case cases[] = {{25, 1, 0.4f}, {1, 2, 0.4f}, {1, 1, 0.4f}, {25, 2, 1.0f}};
  for (const platform::ScreenSize shape : {platform::ScreenSize{1280, 720}, platform::ScreenSize{1080, 1920}}) {
    for (const Case& c : cases) {
      MachineRig rig;
      rig.backend.setScreenSize(shape);
      rig.start();
      // As a player left them: the machine opens with the lines and bet it kept.
      rig.settings.setInt(shell::kLinesChoice.key, static_cast<std::int32_t>(c.lines));
      rig.settings.setInt(shell::kBetChoice.key, c.bet);
      // start() has already opened the machine once, before the choices were written, so it is
      // left through the menu and entered again to read them.
      rig.runtime().loadScreen(names::kMainMenu);
      rig.backend.step();
      rig.enterMachine();
      const std::string where = fmt::format("{} lines, bet {} at {}x{}", c.lines, c.bet, shape.width, shape.height);
      for (int level = 0; level < 3; ++level) EXPECT_FLOAT_EQ(jackpotAlpha(rig, level), c.jackpotAlpha) << where;
      // Child 24 is the leaf of the 25th line, lit only when all the lines are bet.
      EXPECT_FLOAT_EQ(alphaOf(rig, gp::kLeafs, 24), c.lines == 25 ? 1.0f : 0.2f) << where;
    }
  }
}

TEST(MaxBet, StepsLinesThenBetWithASoundEach) {
  MachineRig rig;
  rig.start();
  rig.setLines(3);
  rig.setBet(7);
  const auto aud = rig.controller().aud->id();
  // Drops what was played up to here, so the counts below belong to the one press.
  rig.backend.recordedAudio().clear();
  ASSERT_TRUE(rig.backend.press(gp::kMaxBet));
  const auto played = rig.backend.recordedAudio().played(aud);
  EXPECT_EQ(std::count(played.begin(), played.end(), "buttonClick"), 1);
  // Lines go from 3 to 25 in 22 steps, then the bet from 7 to 10 in 3, giving 25 x 10 = 250.
  EXPECT_EQ(std::count(played.begin(), played.end(), "increaseLines"), 22);
  EXPECT_EQ(std::count(played.begin(), played.end(), "increaseBet"), 3);
  EXPECT_EQ(rig.text(gp::kStakeText), "250");
  EXPECT_EQ(rig.text(gp::kBetText), "10");

  // In a bonus state only the click.
  rig.setLines(3);
  rig.setBet(7);
  rig.slot().setDebugState(engine::SlotState::BONUS5, false);
  rig.manager().Bonus5 = testBonusTemplate("Held");
  ASSERT_TRUE(rig.backend.press(gp::kSpin));
  rig.backend.advance(0.3);
  ASSERT_EQ(rig.slot().getState(), engine::SlotState::BONUS5);
  rig.backend.recordedAudio().clear();
  ASSERT_TRUE(rig.backend.press(gp::kMaxBet));
  EXPECT_THAT(rig.backend.recordedAudio().played(aud), ::testing::ElementsAre("buttonClick"));
  EXPECT_EQ(rig.slot().getLines(), 3u);
}

TEST(JackpotPlates, ShowCreditsWithTwoDecimalsRoundedDown) {
  // The stored value is in ten-thousandths of the amount shown: 5000099 is 500,0099 and is cut to
  // 500,00, while 5000100 just reaches 500,01.
  const std::pair<std::int32_t, const char*> cases[] = {{20000000, "2000,00"}, {12345678, "1234,56"},
                                                        {5000000, "500,00"},   {5000099, "500,00"},
                                                        {5000100, "500,01"},   {0, "0,00"}};
  for (const auto& [stored, shown] : cases) {
    MachineRig rig;
    rig.settings.setInt("PFLAGS", 1);
    rig.settings.setInt("PJACKPOT2", stored);
    rig.start();
    EXPECT_EQ(rig.text(gp::kJackpots[1]), shown) << stored;
  }
}

TEST(SenaCard, ShowsItsNumbersCoveredOrOpenAndAnEmptySlotForANumberOffTheCard) {
  MachineRig rig;
  rig.settings.setInt("PFLAGS", 1);
  const std::int32_t card[6] = {3, 15, 27, 0, 71, 63};  // a damaged save: 0 and 71 are off the card
  for (int i = 0; i < 6; ++i) rig.settings.setInt("SENA" + std::to_string(i + 1), card[i]);
  // Bit i, counted from the lowest, covers slot i: bits 1 and 5 are set, the slots of 15 and 63.
  rig.settings.setInt("SENAMASK", 0b100010);  // 15 and 63 covered
  rig.start();
  EXPECT_EQ(rig.text(gp::kSenaValues), "3 15 27 0 71 63 ");
  EXPECT_EQ(rig.text(gp::kSenaPrize), "200,00");
  EXPECT_EQ(rig.text(gp::kSenaBall), "0");
  const auto& sprites = rig.g().SenaScoreBoard_Images;
  auto slot = [&](int i) {
    return rig.object(gp::kSenaValues).child(static_cast<std::size_t>(i))->get<platform::Image>();
  };
  // Each number has three sprites in a row: 3n - 3 is the open one and 3n - 2 the covered one, so
  // an open 3 is sprite 6 and a covered 15 is sprite 43. For 0 the formula would give -3, which is
  // why a number off the card needs its own path.
  EXPECT_EQ(slot(0)->sprite, sprites[3 * 3 - 3]);
  EXPECT_EQ(slot(1)->sprite, sprites[3 * 15 - 2]);
  EXPECT_EQ(slot(2)->sprite, sprites[3 * 27 - 3]);
  EXPECT_EQ(slot(5)->sprite, sprites[3 * 63 - 2]);
  for (int i : {3, 4}) {
    EXPECT_FALSE(slot(i)->enabled()) << "slot " << i << " is empty";
    EXPECT_EQ(slot(i)->sprite, nullptr);
  }
}

TEST(Presses, AnyOrderAtAnySpeedNeverCrashesNorLeavesAControlDisabled) {
  MachineRig rig;
  rig.start();
  const std::uint32_t start = rig.slot().getCredit();
  const std::string_view controls[] = {gp::kSpin, gp::kLineButton, gp::kBetButton, gp::kMaxBet, gp::kSpin};
  for (int i = 0; i < 400; ++i) {
    // Stepping by 7 modulo 5 visits the indexes 0, 2, 4, 1, 3, so each control gets its turn and
    // spin gets two of every five. The result is ignored, as a press may be refused at that
    // moment.
    rig.backend.press(controls[static_cast<std::size_t>(i * 7 % 5)]);
    if (rig.manager().currentBonus) {
      // Rounds are played by their own screens; here they are played out and handed back.
      engine::playOutBonus(rig.slot());
      rig.manager().EndBonus();
    }
    // The argument cycles through 0, 1 and 2 against a press cycle of five, so the pairing of
    // control and step repeats only after 15 rounds.
    rig.backend.step(i % 3);
  }
  rig.runtime().ads().closeOverlay();
  ASSERT_TRUE(rig.finishPresentation());
  // Guards the balance below, which would hold trivially if no hand had been played.
  EXPECT_GT(rig.slot().hands, 10u);
  const engine::SlotData& data = rig.slot().getData();
  // Widened to 64 bits because the credit is unsigned and start less creditIn may drop below zero
  // on the way.
  EXPECT_EQ(std::int64_t{rig.slot().getCredit()}, std::int64_t{start} - data.creditIn + data.creditOut);
  for (std::string_view control : {gp::kSpin, gp::kLineButton, gp::kBetButton, gp::kMaxBet, gp::kBack}) {
    EXPECT_TRUE(rig.object(control).activeInHierarchy()) << control;
    EXPECT_TRUE(rig.object(control).get<platform::Button>()->interactable) << control;
  }
  EXPECT_EQ(rig.text(gp::kCredit), std::to_string(rig.slot().getCredit()));
}

TEST(Navigation, BackAndThePrizeListLeaveEvenMidPresentation) {
  const std::pair<std::string_view, std::string_view> cases[] = {{gp::kBack, names::kMainMenu},
                                                                 {gp::kPrizeListButton, names::kPrizeList},
                                                                 {gp::kSettingsButton, names::kSettings}};
  for (const auto& [control, screen] : cases) {
    MachineRig rig;
    rig.start();
    rig.spin(kLosing);
    // Read straight after the press, with the presentation still running; leaving must neither
    // lose nor repeat the payment.
    const std::uint32_t credit = rig.slot().getCredit();
    ASSERT_TRUE(rig.backend.press(control));
    EXPECT_TRUE(rig.backend.runUntil([&] { return rig.runtime().currentScreen() == screen; }, 1));
    EXPECT_EQ(rig.slot().getCredit(), credit) << "the spin was settled before it was shown";
  }
}

}  // namespace
}  // namespace machine_test
