// The chance rounds never flash more than three times a second over a quarter of the
// window, measured on the frames they draw, from the spin into them to their hand-back cue.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "bonus/dice_script.h"
#include "chance_rig.h"
#include "flash_meter.h"
#include "platform/sdl/frame_png.h"
#include "shell/player_choices.h"

namespace chance_test {
namespace {

using engine::SlotState;

// Plays the three chance rounds in two window shapes, with full and with reduced motion, and
// measures the flashing of the frames as drawn. Each of the twelve runs has its own rig, renderer
// and meter, so no frame of one run counts in another. A frame is drawn and added to the meter
// before the game moves on.
TEST(FlashLimit, NoChanceRoundFlashesMoreThanThreeTimesASecondOverAQuarterOfTheWindow) {
  struct Case {
    SlotState round;
    const char* screen;
  };
  const Case rounds[] = {{SlotState::BONUS4, "Bonus4"}, {SlotState::BONUS5, "Bonus5"}, {SlotState::BONUS6, "Bonus6"}};
  for (const platform::ScreenSize shape : {platform::ScreenSize{640, 360}, platform::ScreenSize{360, 640}}) {
    for (const Case& c : rounds) {
      for (const bool reduced : {false, true}) {
        ChanceRig rig;
        // Stored before start(), so the choice is in place for the whole run.
        rig.store().setInt(shell::kReducedMotionChoice.key, reduced ? 1 : 0);
        rig.backend().setScreenSize(shape);
        rig.start();
        platform::headless::FrameRenderer renderer(rig.log());
        test_support::FlashMeter meter;
        // Returns false so that it can stand before the real condition in a runUntil predicate:
        // record() || done draws the frame first and then lets the condition decide.
        const auto record = [&] {
          renderer.draw(rig.backend().drawList());
          meter.add(renderer.image(), rig.runtime().time());
          return false;
        };
        rig.playSpin(c.round);
        rig.runUntil([&] { return record() || rig.manager().currentBonus; }, 10);
        platform::SceneObject* screen = rig.manager().currentBonus.get();
        ASSERT_NE(screen, nullptr) << c.screen;
        // The dice waits for a throw; the other two rounds play by themselves.
        if (auto* dice = screen->get<bonus::Bonus6Script>()) dice->OnDiceClick();
        auto* chance = screen->get<bonus::ChanceScreen>();
        rig.runUntil([&] { return record() || chance->gameover; }, 20);
        // Goes on past the end of the round so that the hand-back cue is measured too.
        for (int frame = 0; frame < 60; ++frame) {
          record();
          rig.backend().step();
        }
        const std::string where = fmt::format("{} at {}x{} with {}", c.screen, shape.width, shape.height,
                                              reduced ? "reduced motion" : "full motion");
        EXPECT_LE(meter.worstShare(), 0.25) << where << ", at " << meter.worstAt() << " s";
        std::printf("flashing share %.3f: %s at %.2f s of %zu frames\n", meter.worstShare(), where.c_str(),
                    meter.worstAt(), meter.frames());
      }
    }
  }
}

}  // namespace
}  // namespace chance_test
