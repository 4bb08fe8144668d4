// The game from launch: the start-up screen, its controller, the way to the main menu.

#include <gtest/gtest.h>

#include "game/headless_game.h"
#include "names/names.h"
#include "platform/label.h"
#include "test_assets.h"

namespace {

using game::HeadlessGame;

// Puts a saved credit in the settings, loads the start-up screen and moves the clock to either
// side of the tenth of a second: the screen still stands at 0.05 and has given way to the menu by
// 0.11. The save goes in before the load so that the slot starts with it, and a further frame runs
// before the menu's label is read.
TEST(Startup, ReachesTheMainMenuAfterATenthOfASecondWithTheSavedCreditLoaded) {
  HeadlessGame game(test_support::testAssets());
  game.backend().settings().setInt("PFLAGS", 1);
  game.backend().settings().setInt("PCREDIT", 12345);
  game.runtime().loadScreen(names::kStartup);
  game.backend().step();
  ASSERT_EQ(game.runtime().currentScreen(), names::kStartup);
  ASSERT_NE(game.controller(), nullptr);

  game.backend().advance(0.05);
  EXPECT_EQ(game.runtime().currentScreen(), names::kStartup);
  game.backend().advance(0.06);
  EXPECT_EQ(game.runtime().currentScreen(), names::kMainMenu);
  ASSERT_NE(game.controller(), nullptr) << "the controller outlives the start-up screen";
  EXPECT_EQ(game.slot().getCredit(), 12345u);
  game.backend().step();
  const auto* plate = game.runtime().find("Canvas/Fit/CreditPlate/Value");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->get<platform::Label>()->text, "12345") << "the menu shows the saved credit";
}

}  // namespace
