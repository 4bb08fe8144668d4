// The main menu's Quit: a control the keyboard reaches and Back presses, a "Quit?" dialog
// with Yes and No, and none of it where the platform says the game cannot quit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu_game.h"
#include "platform/button.h"
#include "platform/label.h"
#include "shell/main_menu.h"

namespace menu_test {
namespace {

namespace quit = names::quit;

shell::MainMenu* mainMenu(MenuGame& g) {
  return g.game.runtime().findComponent<shell::MainMenu>(fmt::format("{}/{}", names::kCanvas, names::kFit));
}

std::string focused(MenuGame& g) {
  const platform::Button* button = g.game.runtime().focus().current();
  return button ? std::string(button->object().name()) : "<none>";
}

// Looks beside Yes, under the parent of its path, so a dialog that isn't there gives "<no title>".
std::string dialogTitle(MenuGame& g) {
  const auto* title = g.game.runtime().find(std::string(names::parentPath(quit::kYes)) + "/Title");
  const auto* label = title ? title->get<platform::Label>() : nullptr;
  return label ? label->text : "<no title>";
}

TEST(Quit, BackOnTheMainMenuAsksQuitAndBackAgainAnswersNo) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& backend = g.game.backend();
  auto& rt = g.game.runtime();
  ASSERT_NE(rt.find(inFit(names::kQuitButton)), nullptr);

  backend.pressKey(platform::Key::Back);
  ASSERT_NE(rt.find(quit::kDialog), nullptr) << "Back on the main menu asks first";
  EXPECT_EQ(dialogTitle(g), "Quit?");
  EXPECT_EQ(focused(g), names::leaf(quit::kYes));
  std::vector<std::string> reached;
  // Four tabs go round the two buttons twice, starting from Yes; a menu control behind the dialog
  // would turn up in the list.
  for (int tab = 0; tab < 4; ++tab) {
    backend.pressKey(platform::Key::Tab);
    reached.push_back(focused(g));
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"No", "Yes", "No", "Yes"})) << "the dialog keeps the keys to itself";

  backend.pressKey(platform::Key::Back);
  backend.step();
  EXPECT_EQ(rt.find(quit::kDialog), nullptr) << "Back answers No";
  EXPECT_FALSE(rt.quitRequested());
  EXPECT_EQ(g.screen(), names::kMainMenu);

  backend.pressKey(platform::Key::Back);
  ASSERT_NE(rt.find(quit::kDialog), nullptr) << "and Back asks again";
  // The reopened dialog must start on Yes again, since Enter is pressed with no Tab before it.
  backend.pressKey(platform::Key::Enter);
  EXPECT_TRUE(rt.quitRequested()) << "Enter on Yes quits";
  EXPECT_TRUE(backend.log().contains("Quit from the main menu"));
}

TEST(Quit, TheQuitControlOpensTheDialogAndItsAnswersDoWhatTheySay) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& rt = g.game.runtime();
  ASSERT_TRUE(g.press(names::kQuitButton));
  // The dialog's names are full paths, so they go to the backend's press; MenuGame::press would
  // put Canvas/Fit in front.
  ASSERT_TRUE(g.game.backend().press(quit::kNo));
  g.game.backend().step();
  EXPECT_EQ(rt.find(quit::kDialog), nullptr);
  EXPECT_FALSE(rt.quitRequested());
  // The menu must drop its own pointer as well, or it would hold on to a dialog that is gone.
  EXPECT_EQ(mainMenu(g)->quitDialog(), nullptr);

  ASSERT_TRUE(g.press(names::kQuitButton));
  ASSERT_TRUE(g.game.backend().press(quit::kYes));
  EXPECT_TRUE(rt.quitRequested());
}

TEST(Quit, TheKeyboardReachesTheQuitControl) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  // Asks the focus which controls it can reach instead of tabbing to Quit, so the order of the
  // menu doesn't matter.
  const auto candidates = g.game.runtime().focus().candidates();
  EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [](const platform::Button* button) {
    return button->object().name() == names::kQuitButton;
  }));
}

TEST(Quit, APlatformWithoutQuitShowsNoneAndBackDoesNothing) {
  MenuGame g;
  // Set before start, so that the main menu is first shown with the answer already known.
  g.game.backend().setOffersQuit(false);  // as the browser build says
  ASSERT_TRUE(g.start());
  auto& rt = g.game.runtime();
  // Hiding is not enough: the object itself must be missing.
  EXPECT_EQ(rt.find(inFit(names::kQuitButton)), nullptr);
  g.game.backend().pressKey(platform::Key::Back);
  g.game.backend().step();
  EXPECT_EQ(rt.find(quit::kDialog), nullptr);
  EXPECT_FALSE(rt.quitRequested());
  EXPECT_EQ(g.screen(), names::kMainMenu);
}

}  // namespace
}  // namespace menu_test
