// Turning the window during a chance round's movement: the jaguar's run, the roulette's spin
// and the dice's fall play on from where they were, every label reads the same in every
// frame, and the round hands back on the same frame as a round played without a turn.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/dice_script.h"
#include "bonus/jaguar_script.h"
#include "chance_rig.h"
#include "platform/label.h"
#include "platform/sprite_display.h"
#include "screen_text.h"

namespace chance_test {
namespace {

using engine::SlotState;

// Every text on the screen and the engine's figures, one frame's worth.
std::string snapshot(ChanceRig& rig) {
  const std::string out = test_support::screenText(rig.runtime());
  const engine::Slot& slot = rig.slot();
  return out + fmt::format("credit={} state={} bonus={} handedBack={}", slot.getCredit(),
                           static_cast<int>(slot.getState()), slot.getBonusPrize(), rig.handedBack());
}

// Landscape, upright, upright taller, a one-pixel drag: each a re-arrangement or a refit.
constexpr platform::ScreenSize kTurns[] = {{1080, 1920}, {1280, 720}, {1080, 2340}, {1281, 720}, {768, 1024}};

struct Round {
  SlotState state;
  std::vector<std::int32_t> draws;  // forced as the screen starts
  std::string_view tap;             // pressed once the screen is up, when the round needs it
};

struct Played {
  std::vector<std::string> frames;
  int jaguarOffSlot = 0;  // frames a jaguar digit showed with the jaguar away from its slot
  // The moving piece's place in its screen's units (the jaguar's x, the dice's height; both
  // go down as it moves) on the frames of a landscape window.
  std::vector<std::optional<float>> landscapePlace;
};

// Plays `round` from the spin to the hand-back; with `turn`, the window changes shape every 9th frame.
Played play(const Round& round, bool turn) {
  ChanceRig rig;
  rig.start();
  rig.playSpin(round.state);
  for (const std::int32_t draw : round.draws) rig.random().force({draw});
  Played played;
  auto* screen = rig.awaitScreen(round.state == SlotState::BONUS4   ? "Bonus4"
                                 : round.state == SlotState::BONUS5 ? "Bonus5"
                                                                    : "Bonus6");
  if (!screen) {
    ADD_FAILURE() << "no screen";
    return played;
  }
  const platform::Handle<bonus::Bonus4Script> jaguar = screen->get<bonus::Bonus4Script>();
  const platform::Handle<bonus::Bonus6Script> dice = screen->get<bonus::Bonus6Script>();
  std::array<bool, 3> shown{};
  std::size_t turns = 0;
  for (int frame = 0; frame < 60 * 20 && !rig.handedBack(); ++frame) {
    if (turn && frame % 9 == 4) rig.backend().setScreenSize(kTurns[turns++ % std::size(kTurns)]);
    if (frame == 30 && !round.tap.empty()) {
      EXPECT_TRUE(rig.backend().press(round.tap));
    } else if (frame % 40 == 39) {
      rig.pressAnywhere();  // the hand-back's press, once the round is over
    } else {
      rig.backend().step();
    }
    played.frames.push_back(snapshot(rig));
    const platform::ScreenSize shape = rig.backend().screenSize();
    std::optional<float> place;
    if (shape.width > shape.height && jaguar && jaguar->Jaguar) place = jaguar->Jaguar->position.x;
    if (shape.width > shape.height && dice && dice->Dice) place = dice->Dice->position.y;
    played.landscapePlace.push_back(place);
    if (!jaguar) continue;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const auto* display = jaguar->Spriteshows[k]->get<platform::SpriteDisplay>();
      if (shown[k] || !display->enabled()) continue;
      shown[k] = true;
      // Shown in the frame the jaguar reaches the slot, wherever the slot is now (its steps
      // that frame may take it up to three steps past).
      const float apart = jaguar->Jaguar->worldPosition().x - jaguar->Spriteshows[k]->worldPosition().x;
      if (apart > 0.001f || apart < -3 * bonus::Bonus4Script::kSpeed) ++played.jaguarOffSlot;
    }
  }
  EXPECT_TRUE(rig.handedBack());
  return played;
}

TEST(Rotation, TurningTheWindowMidRoundChangesNoLabelNoTimingAndNoEngineValue) {
  const Round rounds[] = {
      {SlotState::BONUS4, {307 - 100}, ""},
      {SlotState::BONUS5, {80, 7}, ""},
      {SlotState::BONUS6, {50, 4}, "Bonus6/Fit/Dice"},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(static_cast<int>(round.state));
    const Played still = play(round, false);
    const Played turned = play(round, true);
    ASSERT_EQ(turned.frames.size(), still.frames.size()) << "handed back on another frame";
    for (std::size_t f = 0; f < still.frames.size(); ++f) ASSERT_EQ(turned.frames[f], still.frames[f]) << "frame " << f;
    EXPECT_EQ(turned.jaguarOffSlot, 0);
    // Back on a landscape window, the piece is on its way, never at its start again.
    if (still.landscapePlace.empty() || !still.landscapePlace.front()) continue;
    const float start = *still.landscapePlace.front();
    for (std::size_t f = 0; f < still.frames.size(); ++f) {
      const auto& at = turned.landscapePlace[f];
      if (at && *still.landscapePlace[f] < start - 2) {
        EXPECT_LT(*at, start - 1) << "frame " << f;
      }
    }
    EXPECT_EQ(still.jaguarOffSlot, 0);
  }
}

}  // namespace
}  // namespace chance_test
