// The spin history screen on the headless backend: its pages newest first, a round's
// steps listed, the record mark in every language, and the ways in and out.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/bonus_autoplay.h"
#include "forcing_random.h"
#include "menu_game.h"
#include "platform/button.h"
#include "shell/history_screen.h"
#include "slot_rig.h"

namespace menu_test {
namespace {

namespace hn = names::history;

// The component sits on the Canvas/Fit object itself, not on a control below it; the result is
// checked for null before use.
shell::HistoryScreen* historyScreen(MenuGame& g) {
  return g.game.runtime().findComponent<shell::HistoryScreen>(fmt::format("{}/{}", names::kCanvas, names::kFit));
}

// Takes a full path, where MenuGame::text puts Canvas/Fit in front. A missing object or label
// reads as "<no label>", not as empty text, so the check below for an empty steps label cannot
// pass on a label that is gone.
std::string label(MenuGame& g, std::string_view path) {
  const auto* object = g.game.runtime().find(path);
  const auto* found = object ? object->get<platform::Label>() : nullptr;
  return found ? found->text : "<no label>";
}

// Callers must assert the result before reading a label: it says whether the screen came up after
// the load was asked for.
bool openHistory(MenuGame& g) {
  g.game.runtime().loadScreen(names::kHistory);
  return g.game.runUntilScreen(names::kHistory);
}

// Losing or winning spins, then one into the sun round, played out pick by pick.
void playSpins(engine::Slot& slot, int count) {
  // An ASSERT in a helper leaves only the helper, and needs it to return void. One more spin
  // follows these below, so a count of 3 leaves four records.
  for (int spin = 0; spin < count; ++spin) ASSERT_EQ(slot.play(), 0);
  // The debug state steers the next play into BONUS1, which the state check confirms before the
  // round is played out.
  slot.setDebugState(engine::SlotState::BONUS1, false);
  ASSERT_EQ(slot.play(), 0);
  ASSERT_EQ(slot.getState(), engine::SlotState::BONUS1);
  engine::playOutBonus(slot);
}

// Newlines plus one, with empty text as 0 rather than 1: "a\nb" gives 2.
std::size_t lineCount(const std::string& text) {
  return text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST(History, PagesGoNewestFirstAndARoundListsEveryStep) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  engine::Slot& slot = g.game.slot();
  playSpins(slot, 3);
  const engine::SpinRecord round = *slot.lastSpin();
  ASSERT_FALSE(round.steps.empty());
  ASSERT_TRUE(openHistory(g));
  shell::HistoryScreen* screen = historyScreen(g);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->pageCount(), 4u);

  // rfind with position 0 matches only at the start, so this is a prefix test; the trailing space
  // keeps "Spin 4 " from matching "Spin 40".
  EXPECT_EQ(label(g, hn::kHeading).rfind("Spin 4 ", 0), 0u) << label(g, hn::kHeading);
  EXPECT_EQ(label(g, inFit(names::kPageNumber)), "1 / 4");
  // The round's name, then a line per pick.
  EXPECT_EQ(lineCount(label(g, hn::kSteps)), round.steps.size() + 1) << label(g, hn::kSteps);
  EXPECT_NE(label(g, hn::kFigures).find(fmt::format("+{}", round.roundPrize())), std::string::npos);

  // Next goes back in time and wraps round; previous undoes it.
  const std::vector<std::string> headings = {"Spin 3 ", "Spin 2 ", "Spin 1 ", "Spin 4 "};
  // Starting on spin 4, three presses of Next reach spin 1 and the fourth wraps to spin 4.
  for (const std::string& heading : headings) {
    ASSERT_TRUE(g.game.backend().press(hn::kNext));
    g.game.backend().step();
    EXPECT_EQ(label(g, hn::kHeading).rfind(heading, 0), 0u) << label(g, hn::kHeading);
    EXPECT_EQ(label(g, hn::kRecall), "RECALL") << "on every page";
  }
  ASSERT_TRUE(g.game.backend().press(hn::kPrevious));
  g.game.backend().step();
  EXPECT_EQ(label(g, hn::kHeading).rfind("Spin 1 ", 0), 0u);
  EXPECT_TRUE(label(g, hn::kSteps).empty()) << "a spin that entered no round lists no steps";

  // The arrow keys turn the pages too, wherever the focus is.
  g.game.backend().pressKey(platform::Key::Right);
  EXPECT_EQ(label(g, hn::kHeading).rfind("Spin 4 ", 0), 0u) << label(g, hn::kHeading);
  g.game.backend().pressKey(platform::Key::Left);
  g.game.backend().pressKey(platform::Key::Left);
  // Left twice from spin 4: the first wraps to spin 1, the second reaches spin 2.
  EXPECT_EQ(label(g, hn::kHeading).rfind("Spin 2 ", 0), 0u) << label(g, hn::kHeading);
}

TEST(History, ShowsItsWinningCellsAndOnlyTheirs) {
  // The game is given a pointer to this, so it is declared first and outlives the game.
  test_support::ForcingRandom random(1);
  game::HeadlessGameOptions options;
  options.random = &random;
  MenuGame g(options);
  ASSERT_TRUE(g.start());
  engine::Slot& slot = g.game.slot();
  // Three 0s on the top line, three 2s on the bottom one.
  const engine::testing::Rows win = {"00033", "11311", "22244"};
  engine::testing::pushAcceptedGrid(random.forced(), win, static_cast<std::uint16_t>(slot.getLines()),
                                    static_cast<std::uint16_t>(slot.getBet()));
  ASSERT_EQ(slot.play(), 0);
  // Nothing left over means the spin drew all the forced values, so the grid is the one above.
  ASSERT_EQ(random.forcedLeft(), 0u);
  const std::uint32_t cells = slot.lastSpin()->cellMask;
  ASSERT_NE(cells, 0u);
  ASSERT_TRUE(openHistory(g));
  for (int cell = 0; cell < 15; ++cell) {
    const auto* frame = g.game.runtime().find(fmt::format("{}/{}/Win", hn::kGrid, cell));
    ASSERT_NE(frame, nullptr);
    // Bit n of the mask belongs to cell n: with mask 0b101, frames 0 and 2 must show and the other
    // thirteen stay hidden.
    EXPECT_EQ(frame->activeInHierarchy(), ((cells >> cell) & 1u) != 0) << "cell " << cell;
  }
  const auto* lines = g.game.runtime().find(fmt::format("{}/Lines", hn::kGrid));
  ASSERT_NE(lines, nullptr);
  EXPECT_GT(lines->childCount(), 0u) << "the winning lines are drawn";
}

TEST(History, IsMarkedAsARecordInEveryLanguage) {
  struct Case {
    const char* language;
    const char* mark;
    const char* heading;
  };
  for (const Case& c :
       {Case{"en", "RECALL", "Spin 1 "}, Case{"pt", "REGISTRO", "Giro 1 "}, Case{"es", "REGISTRO", "Tirada 1 "}}) {
    SCOPED_TRACE(c.language);
    game::HeadlessGameOptions options;
    options.language = c.language;
    // The language is an option of construction, so each one needs its own game.
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    ASSERT_EQ(g.game.slot().play(), 0);
    ASSERT_TRUE(openHistory(g));
    EXPECT_EQ(label(g, hn::kRecall), c.mark);
    EXPECT_EQ(label(g, hn::kHeading).rfind(c.heading, 0), 0u) << label(g, hn::kHeading);
  }
}

TEST(History, ANewGameSaysNothingWasSpun) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openHistory(g));
  const auto* empty = g.game.runtime().find(hn::kEmpty);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->activeInHierarchy());
  // The grid is hidden, not removed: find still returns it.
  EXPECT_FALSE(g.game.runtime().find(hn::kGrid)->activeInHierarchy());
  EXPECT_EQ(label(g, hn::kRecall), "RECALL");
}

TEST(History, IsReachedFromTheMachineByKeyboardAndEscReturnsThere) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  g.game.runtime().loadScreen(names::kGameplay);
  ASSERT_TRUE(g.game.runUntilScreen(names::kGameplay));
  g.game.backend().advance(0.5);
  platform::Button* history = g.game.runtime().find(names::gameplay::kHistoryButton)->get<platform::Button>();
  ASSERT_NE(history, nullptr);
  // Tab round the machine's controls to the history's, then Enter.
  for (int tab = 0; tab < 20 && g.game.runtime().focus().current() != history; ++tab) {
    g.game.backend().pressKey(platform::Key::Tab);
    g.game.backend().step();
  }
  // The loop gives up after 20 tabs, so a control the keyboard can't reach fails here instead of
  // looping for ever.
  ASSERT_EQ(g.game.runtime().focus().current(), history);
  g.game.backend().pressKey(platform::Key::Enter);
  ASSERT_TRUE(g.game.runUntilScreen(names::kHistory));
  g.game.backend().pressKey(platform::Key::Back);
  EXPECT_TRUE(g.game.runUntilScreen(names::kGameplay));

  // From anywhere else, back goes where it came from.
  g.game.runtime().loadScreen(names::kMainMenu);
  ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu));
  // The history is opened from the main menu this time, so a Back that led to the machine whatever
  // came before would fail.
  ASSERT_TRUE(openHistory(g));
  ASSERT_TRUE(g.press(names::kBackButton));
  EXPECT_TRUE(g.game.runUntilScreen(names::kMainMenu));
}

}  // namespace
}  // namespace menu_test
