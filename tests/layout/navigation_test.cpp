// Menus and navigation: every control of the menus leads where it should with its sound,
// the banner per screen, the external links, the sound guard, keys instead of a pointer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu_game.h"
#include "platform/button.h"
#include "shell/main_menu.h"

namespace menu_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Each row gets a game of its own, so no sound or screen carries over from the row before.
TEST(Navigation, EveryMenuControlLeadsWhereItShouldWithItsSound) {
  struct Row {
    std::string_view from;
    std::string control;  // below Canvas/Fit
    std::string_view to;
    std::vector<std::string> sounds;  // the main menu plays its jingle whenever it is entered
  };
  const std::vector<Row> rows = {
      {names::kMainMenu, std::string(names::kPlayButton), names::kGameplay, {"enterClick"}},
      {names::kMainMenu, std::string(names::kAboutButton), names::kAbout, {"buttonClick"}},
      {names::kMainMenu, std::string(names::kStoreButton), names::kStore, {"buttonClick"}},
      {names::kAbout, std::string(names::kBackButton), names::kMainMenu, {"buttonClick", "introGame"}},
      {names::kStore, std::string(names::kBackButton), names::kMainMenu, {"buttonClick", "introGame"}},
      {names::kPrizeList, std::string(names::kPrizePages), names::kGameplay, {}},  // any press, no sound
      {names::kMainMenu, std::string(names::kSettingsButton), names::kSettings, {"buttonClick"}},
      {names::kSettings, std::string(names::kBackButton), names::kMainMenu, {"buttonClick", "introGame"}},
  };
  for (const Row& row : rows) {
    MenuGame g;
    ASSERT_TRUE(g.start());
    // The game already starts on the main menu, so only rows that begin elsewhere load their
    // screen.
    if (g.screen() != row.from) g.game.runtime().loadScreen(row.from);
    ASSERT_TRUE(g.game.runUntilScreen(row.from));
    // Counted after the starting screen is up, so the start's own jingle is left out. Back from
    // About, for example, must add exactly buttonClick and then introGame.
    const std::size_t before = g.effects().size();
    ASSERT_TRUE(g.press(row.control)) << row.control;
    EXPECT_TRUE(g.game.runUntilScreen(row.to, 0.1)) << row.from << " / " << row.control << " is on " << g.screen();
    const std::vector<std::string> after = g.effects();
    const std::vector<std::string> added(after.begin() + static_cast<std::ptrdiff_t>(before), after.end());
    EXPECT_EQ(added, row.sounds) << row.from << " / " << row.control;
  }
}

// A browser tab's log is its console: there the About screen hands it over as a download.
TEST(Navigation, TheAboutScreenOffersTheLogDownloadOnlyWhereThePlatformDoes) {
  // Both answers are tried, so the test fails if the control is there when it shouldn't be as well
  // as when it is missing.
  for (const bool offered : {false, true}) {
    MenuGame g;
    g.game.backend().setLogDownloadOffered(offered);
    ASSERT_TRUE(g.start());
    g.game.runtime().loadScreen(names::kAbout);
    ASSERT_TRUE(g.game.runUntilScreen(names::kAbout));
    // press reports whether there was a control to press, so its result alone tells whether the
    // download is offered.
    EXPECT_EQ(g.press(std::string(names::kDownloadLogButton)), offered) << offered;
    g.game.backend().step(2);
    EXPECT_EQ(g.game.backend().logDownloads(), offered ? 1 : 0);
    EXPECT_EQ(g.screen(), names::kAbout);
  }
}

TEST(Navigation, APressHeldOnThePrizeListLoadsTheMachineOnce) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  g.game.runtime().loadScreen(names::kPrizeList);
  ASSERT_TRUE(g.game.runUntilScreen(names::kPrizeList));
  auto& backend = g.game.backend();
  // A Down with no Up after it, so the pointer counts as held for the rest of the test.
  backend.queue(platform::PointerEvent{platform::PointerAction::Down, 640, 400, 0});
  backend.step();
  // One step is enough: the list acts on the press going down, not on its release.
  EXPECT_EQ(g.screen(), names::kGameplay);
  g.game.runtime().loadScreen(names::kPrizeList);  // back, with the press still held
  // Three steps give the held press time to act again, which it must not do.
  backend.step(3);
  EXPECT_EQ(g.screen(), names::kPrizeList);
}

TEST(Navigation, ThePrizeListTurnsItsPagesByItselfByTheArrowKeysAndByItsPageControls) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  g.game.runtime().loadScreen(names::kPrizeList);
  ASSERT_TRUE(g.game.runUntilScreen(names::kPrizeList));
  const auto* pages = g.game.runtime().find(inFit(names::kPrizePages));
  ASSERT_NE(pages, nullptr);
  // Taken from the objects, so the test holds for any number of pages from three up; three is the
  // least because Next goes on to page 3 below.
  const std::size_t n = pages->childCount();
  ASSERT_GE(n, 3u);
  const auto number = [n](std::size_t page) { return fmt::format("{} / {}", page, n); };
  EXPECT_EQ(g.text(names::kPageNumber), number(1));
  g.game.backend().pressKey(platform::Key::Right);
  EXPECT_EQ(g.text(names::kPageNumber), number(2));
  g.game.backend().pressKey(platform::Key::Left);
  g.game.backend().pressKey(platform::Key::Left);
  // From page 2 the first Left reaches page 1 and the second wraps to the last.
  EXPECT_EQ(g.text(names::kPageNumber), number(n));
  // Long enough for one turn by itself: from page n that gives page 1, while a second turn would
  // show page 2.
  g.game.backend().advance(8.1);
  EXPECT_EQ(g.text(names::kPageNumber), number(1));
  EXPECT_TRUE(pages->child(0)->activeSelf());
  // The page just left must be switched off, or two pages would be active at once.
  EXPECT_FALSE(pages->child(n - 1)->activeSelf());

  // The mouse's controls turn the pages and stay on the list; a press anywhere else plays.
  ASSERT_TRUE(g.press(names::kNextPageButton));
  ASSERT_TRUE(g.press(names::kNextPageButton));
  EXPECT_EQ(g.text(names::kPageNumber), number(3));
  ASSERT_TRUE(g.press(names::kPreviousPageButton));
  EXPECT_EQ(g.text(names::kPageNumber), number(2));
  ASSERT_TRUE(g.press(names::kPreviousPageButton));
  ASSERT_TRUE(g.press(names::kPreviousPageButton));
  EXPECT_EQ(g.text(names::kPageNumber), number(n)) << "back from the first page is the last";
  g.game.backend().step(3);
  // The presses on the page controls must not also count as presses on the list, which would have
  // started the machine.
  EXPECT_EQ(g.screen(), names::kPrizeList);
  EXPECT_EQ(g.game.runtime().focus().current(), nullptr) << "the arrow keys turn pages, so the controls take no focus";

  g.game.backend().pressKey(platform::Key::Enter);
  EXPECT_TRUE(g.game.runUntilScreen(names::kGameplay, 0.1)) << "Enter goes to the machine as a press does";
}

TEST(Navigation, TheBannerShowsOnTheMenuAndAboutAndHidesInTheStore) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  g.game.backend().advance(1.5);  // loaded
  // Held by reference across the screen changes, so the checks below look at the controller's own
  // banner.
  const auto& banner = g.game.controller()->bannerView;
  ASSERT_TRUE(banner && banner->isLoaded());
  EXPECT_TRUE(banner->visible());
  g.press(names::kAboutButton);
  g.game.runUntilScreen(names::kAbout);
  EXPECT_TRUE(banner->visible()) << "the about screen leaves it as it was";
  g.press(names::kBackButton);
  g.game.runUntilScreen(names::kMainMenu);
  // The Store is entered from the menu, where the banner shows, so its being hidden is the Store's
  // doing.
  g.press(names::kStoreButton);
  g.game.runUntilScreen(names::kStore);
  EXPECT_FALSE(banner->visible());
  g.press(names::kBackButton);
  g.game.runUntilScreen(names::kMainMenu);
  EXPECT_TRUE(banner->visible()) << "the menu shows it again";
}

TEST(Navigation, TheMenuShowsTheCreditAndTheLinksOpenWithoutAClick) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  EXPECT_EQ(g.text(std::string(names::kCreditPlate) + "/Value"), "10000");
  // The links are set after the menu was first shown, so it is loaded again to take them up before
  // its controls are pressed.
  g.game.controller()->moreGamesLink = "https://games.test/maker";
  g.game.controller()->followUsLink = "https://social.test/samba";
  g.game.runtime().loadScreen(names::kMainMenu);
  g.game.backend().step();
  // Counted after the reload, whose jingle would otherwise look like a sound of the links.
  const std::size_t sounds = g.effects().size();
  ASSERT_TRUE(g.press(names::kMoreGamesButton));
  ASSERT_TRUE(g.press(names::kFollowUsButton));
  g.game.backend().step();
  EXPECT_EQ(g.screen(), names::kMainMenu);
  EXPECT_EQ(g.game.backend().openedLinks(),
            (std::vector<std::string>{"https://games.test/maker", "https://social.test/samba"}));
  EXPECT_EQ(g.effects().size(), sounds) << "the link controls play no sound";
}

TEST(Navigation, ALinkControlWithNoAddressIsHiddenAndNeverTakesTheFocus) {
  const std::pair<const char*, const char*> links[] = {{"", "https://social.test/samba"}, {"ftp://games.test", ""}};
  for (const auto& [more, follow] : links) {
    SCOPED_TRACE(more);
    MenuGame g;
    ASSERT_TRUE(g.start());
    g.game.controller()->moreGamesLink = more;
    g.game.controller()->followUsLink = follow;
    g.game.runtime().loadScreen(names::kMainMenu);
    g.game.backend().step();
    for (const auto& [control, link] : {std::pair{names::kMoreGamesButton, std::string_view(more)},
                                        std::pair{names::kFollowUsButton, std::string_view(follow)}}) {
      // Enough for the links used here, but narrower than the real rule: the refusal message in
      // the next test allows plain http as well.
      const bool offered = link.starts_with("https://");
      const auto* button = g.game.runtime().findComponent<platform::Button>(inFit(control));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->object().activeInHierarchy(), offered) << control;
      const auto candidates = g.game.runtime().focus().candidates();
      // A hidden control must be missing from the focus candidates too, or the keys could land on
      // something unseen.
      EXPECT_EQ(std::find(candidates.begin(), candidates.end(), button) != candidates.end(), offered) << control;
    }
  }
}

TEST(Navigation, ALinkSettingThatIsNotAPlainWebAddressIsRefusedAndLogged) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto* menu = g.game.runtime().findComponent<shell::MainMenu>(fmt::format("{}/{}", names::kCanvas, names::kFit));
  ASSERT_NE(menu, nullptr);
  // Among these are schemes other than http and https, an https address with no host, and an http
  // address with a space in it.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", ""}) {
    menu->moreGamesLink = bad;
    // The handler is called directly, so its own check is tested apart from the hiding of the
    // control.
    menu->OnMoreGamesClick();
    EXPECT_THAT(g.game.backend().log().lines(),
                Contains(fmt::format("moreGamesLink is not a plain http or https address; not opened: {}", bad)));
  }
  EXPECT_TRUE(g.game.backend().openedLinks().empty());
}

TEST(Navigation, TheTapsAndReelsSwitchWritesTheSoundKeyAndSilencesTheGuardedSounds) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& settings = g.game.backend().settings();
  const std::string control = "TapSounds/" + std::string(names::settings::kChoose);
  // An ASSERT in a lambda leaves only the lambda. The flip starts and ends on the main menu, so
  // the test must be back there before it flips again.
  const auto flip = [&] {
    ASSERT_TRUE(g.press(names::kSettingsButton));
    ASSERT_TRUE(g.game.runUntilScreen(names::kSettings));
    ASSERT_TRUE(g.press(control));
    ASSERT_TRUE(g.press(names::kBackButton));
    ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu));
  };
  flip();
  // A 1 under this key means silent: after one flip the click is gone, and the second flip puts 0
  // back.
  EXPECT_EQ(settings.getInt("sound", 0), 1);
  const std::size_t sounds = g.effects().size();
  g.press(names::kAboutButton);
  g.game.runUntilScreen(names::kAbout);
  EXPECT_EQ(g.effects().size(), sounds) << "the click is guarded";
  g.press(names::kBackButton);
  g.game.runUntilScreen(names::kMainMenu);
  flip();
  EXPECT_EQ(settings.getInt("sound", 0), 0);
}

TEST(Navigation, KeysAloneWalkTheMenus) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  auto& backend = g.game.backend();
  auto& rt = g.game.runtime();
  ASSERT_NE(rt.focus().current(), nullptr);
  EXPECT_EQ(rt.focus().current()->object().name(), names::kPlayButton) << "Play has the focus at start";
  backend.pressKey(platform::Key::Down);  // to the row below Play
  // Enter opens About, so Down from Play must have landed on the About control.
  backend.pressKey(platform::Key::Enter);
  ASSERT_TRUE(g.game.runUntilScreen(names::kAbout, 0.1)) << rt.focus().current()->object().name();
  backend.pressKey(platform::Key::Back);
  ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu, 0.1));
  backend.pressKey(platform::Key::Down);
  backend.pressKey(platform::Key::Right);
  // Space presses the focused control as Enter does; Down and Right have picked out Store.
  backend.pressKey(platform::Key::Space);
  ASSERT_TRUE(g.game.runUntilScreen(names::kStore, 0.1));
  backend.pressKey(platform::Key::Back);
  EXPECT_TRUE(g.game.runUntilScreen(names::kMainMenu, 0.1));
}

}  // namespace
}  // namespace menu_test
