// The settings screen: reached by the gears, left by back and Esc for where it came from,
// every row saved and applied at once, a new language on every label, every control in
// the keyboard's reach.

#include <gtest/gtest.h>

#include <set>

#include "menu_game.h"
#include "platform/button.h"
#include "shell/language_choice.h"
#include "shell/main_menu.h"
#include "shell/settings_rows.h"
#include "shell/settings_screen.h"
#include "shell/view_choices.h"

namespace menu_test {
namespace {

namespace ns = names::settings;

// The tests open the settings through a gear or with a saved game in place, press rows by their
// path, and hold the label, the integer saved under the row's key and the effect on the running
// game against each other. openSettingsFrom() is the usual way in, control() builds the path of a
// row's part, and englishOf() gives the caption to expect. A face holds its language variants
// parted by bars with English first, and a text without a bar is taken whole.
std::string englishOf(std::string_view variants) { return std::string(variants.substr(0, variants.find('|'))); }

// Without a part this names the row's choice control, so control("Language") is "Language/Choose",
// and a caption's path is made by adding to it.
std::string control(std::string_view row, std::string_view part = ns::kChoose) {
  return fmt::format("{}/{}", row, part);
}

// Gives false at the first step that does not come about: the starting screen is never reached,
// the gear cannot be pressed, or the settings do not open.
bool openSettingsFrom(MenuGame& g, std::string_view screen) {
  if (g.screen() != screen) g.game.runtime().loadScreen(screen);
  if (!g.game.runUntilScreen(screen)) return false;
  // The machine's gear has a full path of its own, while the menu's lies below Canvas/Fit. That is
  // why the press goes through the backend, which takes full paths, and not through g.press.
  const std::string gear =
      screen == names::kGameplay ? std::string(names::gameplay::kSettingsButton) : inFit(names::kSettingsButton);
  return g.game.backend().press(gear) && g.game.runUntilScreen(names::kSettings, 0.1);
}

TEST(Settings, TheGearsOpenItAndBackOrEscReturnsWhereItWasOpened) {
  struct Case {
    std::string_view from;
    bool byEsc;
  };
  // Both ways out are tried from both ways in, so a back control that led to one fixed screen
  // would fail for the other.
  for (const Case& c : {Case{names::kMainMenu, false}, Case{names::kMainMenu, true}, Case{names::kGameplay, false},
                        Case{names::kGameplay, true}}) {
    MenuGame g;
    ASSERT_TRUE(g.start());
    ASSERT_TRUE(openSettingsFrom(g, c.from)) << c.from << " is on " << g.screen();
    if (c.byEsc) {
      g.game.backend().pressKey(platform::Key::Back);
    } else {
      ASSERT_TRUE(g.press(names::kBackButton));
    }
    EXPECT_TRUE(g.game.runUntilScreen(c.from, 0.1))
        << c.from << (c.byEsc ? " by Esc" : " by back") << " is on " << g.screen();
  }
}

TEST(Settings, EveryChoiceRowSavesEachOfItsValuesTheMomentItIsPressed) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  auto& backend = g.game.backend();
  // A second store over the same settings: its read() shows what any later reader will find saved,
  // not what the screen itself remembers.
  shell::ChoiceStore choices(backend.settings(), backend.log());
  for (const shell::ChoiceRow& row : shell::kChoiceRows) {
    const auto values = row.choice.values;
    // Nothing has been saved in a new game, so the row must start on its fallback. The index found
    // here serves for the faces too, since values and faces run in the same order.
    const auto first = std::ranges::find(values, row.choice.fallback) - values.begin();
    EXPECT_EQ(g.text(control(row.name) + "/" + std::string(names::kCaption)),
              englishOf(row.faces[static_cast<std::size_t>(first)]))
        << row.name;
    // Round every value and back to the first.
    for (std::size_t press = 1; press <= values.size(); ++press) {
      ASSERT_TRUE(g.press(control(row.name))) << row.name;
      // Each press steps one value on and wraps at the end: with three values and the fallback at
      // index 1, the presses expect 2, 0 and 1. As many presses as values bring the row back to
      // where it began, so its effect is undone before the next row is checked.
      const std::size_t now = (static_cast<std::size_t>(first) + press) % values.size();
      // The -99 comes back only when the key was never written, so a press that saves nothing
      // fails here.
      EXPECT_EQ(backend.settings().getInt(row.choice.key, -99), values[now]) << row.name << " after " << press;
      EXPECT_EQ(choices.read(row.choice), values[now]) << row.name;
      EXPECT_EQ(g.text(control(row.name) + "/" + std::string(names::kCaption)), englishOf(row.faces[now]))
          << row.name << " after " << press;
    }
  }
}

TEST(Settings, AStoredValueThatIsNoneOfTheChoicesShowsTheDefaultAndStepsOnFromIt) {
  struct Case {
    std::string_view row;
    const shell::Choice& choice;
    std::int32_t stored;
    std::string shown;
    std::int32_t afterPress;
  };
  const Case cases[] = {
      {"SpinSpeed", shell::kSpinSpeedChoice, 7, "NORMAL", 1},
      {"RealityCheck", shell::kRealityCheckChoice, 45, "60 MIN", 120},
  };
  for (const Case& c : cases) {
    game::HeadlessGameOptions options;
    // savedGame is optional and has to be created before a value can be put in it. The game is
    // then built with it, so the odd value is there from launch.
    options.savedGame.emplace();
    options.savedGame->setInt(c.choice.key, c.stored);
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
    EXPECT_EQ(g.text(control(c.row) + "/Caption"), c.shown) << c.row;
    ASSERT_TRUE(g.press(control(c.row)));
    // The step counts from the default on show, not from the stored number: with 45 saved the row
    // shows 60 MIN, and one press saves 120.
    EXPECT_EQ(g.game.backend().settings().getInt(c.choice.key, -99), c.afterPress) << c.row;
  }
}

TEST(Settings, ANewLanguageRelabelsThisScreenAtOnceAndEveryScreenAfterIt) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  auto& backend = g.game.backend();
  EXPECT_EQ(g.text("Title"), "SETTINGS");
  // The language row has the focus: Enter alone changes it.
  backend.pressKey(platform::Key::Enter);
  // The key press gets two frames before the labels are read.
  backend.step(2);
  EXPECT_EQ(backend.settings().getInt(shell::kLanguageChoice.key, -99), 1);
  EXPECT_EQ(g.text("Title"), "CONFIGURAÇÕES");
  EXPECT_EQ(g.text("Music/Title"), "MÚSICA");
  EXPECT_EQ(g.text("Language/Choose/Caption"), "PORTUGUÊS");
  // NORMAL reads the same in English and Portuguese, so it is the captions around it that prove
  // the change.
  EXPECT_EQ(g.text("SpinSpeed/Choose/Caption"), "NORMAL");
  EXPECT_EQ(g.text("ReducedMotion/Choose/Caption"), "DESLIGADO");
  ASSERT_TRUE(g.press(control("Language")));
  EXPECT_EQ(backend.settings().getInt(shell::kLanguageChoice.key, -99), 2);
  EXPECT_EQ(g.text("Title"), "AJUSTES");
  EXPECT_EQ(g.text("Mute/Choose/Caption"), "ENCENDIDO");
  ASSERT_TRUE(g.press(names::kBackButton));
  ASSERT_TRUE(g.game.runUntilScreen(names::kMainMenu));
  backend.step();
  // These two labels belong to another screen, loaded after the choice was made, so the language
  // must be held by the game and not by the settings screen.
  EXPECT_EQ(g.text(std::string(names::kPlayButton) + "/Caption"), "JUGAR");
  EXPECT_EQ(g.text(std::string(shell::kMuteButton) + "/Caption"), "CON SONIDO");
  // Round to English again.
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  // The third press wraps from Spanish, saved as 2, to English, saved as 0.
  ASSERT_TRUE(g.press(control("Language")));
  EXPECT_EQ(g.text("Title"), "SETTINGS");
  EXPECT_EQ(backend.settings().getInt(shell::kLanguageChoice.key, -99), 0);
}

TEST(Settings, TheSavedLanguageHoldsAtLaunchUnlessTheRunIsGivenOneAndAChoiceInThatRunHoldsAtOnce) {
  struct Case {
    std::int32_t saved;
    std::string runLanguage;  // as --lang; empty when none was given
    std::string play;
  };
  const Case cases[] = {
      {1, "", "JOGAR"},   {2, "", "JUGAR"}, {1, "en", "PLAY"},
      {2, "pt", "JOGAR"}, {9, "", "PLAY"},  // none of the choices: the device's language
  };
  // A language given to the run wins over the saved one: 1 saved alone gives JOGAR, but with "en"
  // given the menu says PLAY.
  for (const Case& c : cases) {
    game::HeadlessGameOptions options;
    options.language = c.runLanguage;
    options.savedGame.emplace();
    options.savedGame->setInt(shell::kLanguageChoice.key, c.saved);
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    EXPECT_EQ(g.text(std::string(names::kPlayButton) + "/Caption"), c.play)
        << "saved " << c.saved << ", run given '" << c.runLanguage << "'";
  }
  // The other half of the rule: a choice made during the run wins over the language the run was
  // given. The step goes from the English on show to Portuguese, which is saved as 1. The key held
  // 1 from the start, so the title is what shows that the press took effect.
  game::HeadlessGameOptions options;
  options.language = "en";
  options.savedGame.emplace();
  options.savedGame->setInt(shell::kLanguageChoice.key, 1);
  MenuGame g(options);
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  EXPECT_EQ(g.text("Language/Choose/Caption"), "ENGLISH") << "the run's language, not the saved one";
  ASSERT_TRUE(g.press(control("Language")));
  EXPECT_EQ(g.text("Title"), "CONFIGURAÇÕES");
  EXPECT_EQ(g.game.backend().settings().getInt(shell::kLanguageChoice.key, -99), 1);
}

TEST(Settings, TheKeyboardReachesEveryControlAndEnterPressesIt) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  auto& backend = g.game.backend();
  platform::KeyboardFocus& focus = g.game.runtime().focus();
  std::size_t buttons = 0;
  // Counts the buttons in the whole tree below an object. It is a std::function because a lambda
  // held by auto could not call itself by name.
  const std::function<void(const platform::SceneObject&)> count = [&](const platform::SceneObject& at) {
    if (at.get<platform::Button>()) ++buttons;
    for (std::size_t i = 0; i < at.childCount(); ++i) count(*at.child(i));
  };
  count(*g.game.runtime().find(inFit("")));
  std::set<const platform::Button*> reached;
  // One Tab more than there are buttons brings the focus round to a control already seen, and the
  // set drops the repeat. Its size is therefore the number of different controls visited.
  for (std::size_t i = 0; i < buttons + 1; ++i) {
    ASSERT_NE(focus.current(), nullptr);
    reached.insert(focus.current());
    backend.pressKey(platform::Key::Tab);
    backend.step();
  }
  EXPECT_EQ(reached.size(), buttons) << "Tab visits every control of the screen";
  // Tab to the effects' step down and press it by Enter.
  while (focus.current()->object().path() != inFit(control("Effects", ns::kDown))) {
    backend.pressKey(platform::Key::Tab);
    backend.step();
  }
  // The focus now stands on the step-down control, so Enter has to act on that one and take the
  // effects to 90 %.
  backend.pressKey(platform::Key::Enter);
  backend.step(2);
  EXPECT_EQ(g.text(control("Effects", ns::kValue)), "90 %");
}

TEST(Settings, TheHistoryControlOpensTheSpinHistoryAndItsBackReturnsHere) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  EXPECT_EQ(g.text("HistoryRow/Title"), "HISTORY");
  ASSERT_TRUE(g.press(control("HistoryRow", ns::kHistoryButton)));
  ASSERT_TRUE(g.game.runUntilScreen(names::kHistory, 0.1));
  // Back must lead to the settings that opened the history, not on to the main menu from which the
  // settings were opened.
  g.game.backend().pressKey(platform::Key::Back);
  EXPECT_TRUE(g.game.runUntilScreen(names::kSettings, 0.1)) << "is on " << g.screen();
}

TEST(Settings, ReducedMotionAndLargerTextHoldFromTheNextFrameOnThisScreen) {
  MenuGame g;
  ASSERT_TRUE(g.start());
  ASSERT_TRUE(openSettingsFrom(g, names::kMainMenu));
  platform::Runtime& rt = g.game.runtime();
  // Both start switched off, so the checks after the presses cannot pass on a default.
  ASSERT_FALSE(rt.reducedMotion());
  ASSERT_EQ(rt.textScale(), 1.0f);
  ASSERT_TRUE(g.press(control("ReducedMotion")));
  ASSERT_TRUE(g.press(control("LargerText")));
  EXPECT_TRUE(rt.reducedMotion());
  EXPECT_EQ(rt.textScale(), shell::kLargerTextScale);
  // The second press must bring the scale back to exactly 1, which a scale multiplied anew at each
  // press would not do.
  ASSERT_TRUE(g.press(control("LargerText")));
  EXPECT_EQ(rt.textScale(), 1.0f);
}

}  // namespace
}  // namespace menu_test
