// The player's choices: what each stored value reads as, and what a write refuses.

#include "shell/player_choices.h"

#include <gtest/gtest.h>

#include "platform/services/capture_log.h"
#include "platform/services/memory_settings_store.h"

namespace {

struct Case {
  const shell::Choice* choice;
  std::int32_t stored;
  std::int32_t reads;
  bool logged;
};

// Covers both sides of a range, such as 0 and 26 for the lines, and a gap inside a list, 45 for
// the reality check. The language row is the odd one: -1 is the default but not a choice, so it
// reads back unchanged and is still logged.
TEST(PlayerChoices, AStoredValueOutsideTheChoicesReadsAsTheDefaultLoggedOnce) {
  const Case cases[] = {
      {&shell::kSpinSpeedChoice, 2, 2, false},      {&shell::kSpinSpeedChoice, 3, 0, true},
      {&shell::kRealityCheckChoice, 30, 30, false}, {&shell::kRealityCheckChoice, 45, 60, true},
      {&shell::kLinesChoice, 1, 1, false},          {&shell::kLinesChoice, 26, 25, true},
      {&shell::kLinesChoice, 0, 25, true},          {&shell::kBetChoice, 10, 10, false},
      {&shell::kLanguageChoice, -1, -1, true},      {&shell::kSessionPlateChoice, -7, 1, true},
  };
  for (const Case& c : cases) {
    // A new store, log and ChoiceStore for each case, so the line count below belongs to this
    // value alone.
    platform::MemorySettingsStore store;
    platform::CaptureLog log;
    shell::ChoiceStore choices(store, log);
    // Written straight to the store, because ChoiceStore::write() refuses values outside the
    // choices.
    ASSERT_TRUE(store.setInt(c.choice->key, c.stored));
    EXPECT_EQ(choices.read(*c.choice), c.reads) << c.choice->key << " = " << c.stored;
    // The second read must give the same value without adding a second log line.
    EXPECT_EQ(choices.read(*c.choice), c.reads);
    EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.choice->key << " = " << c.stored;
  }
}

// The line says what the game uses instead, in words where the default is no number.
TEST(PlayerChoices, TheLogLineNamesTheDefaultInUse) {
  struct Line {
    const shell::Choice* choice;
    std::int32_t stored;
    const char* line;
  };
  const Line lines[] = {
      {&shell::kLanguageChoice, 99,
       "Setting x.settings.language holds 99, not one of its choices; using the device's language"},
      {&shell::kRealityCheckChoice, 45, "Setting x.session.realitycheck holds 45, not one of its choices; using 60"},
  };
  for (const Line& l : lines) {
    platform::MemorySettingsStore store;
    platform::CaptureLog log;
    shell::ChoiceStore choices(store, log);
    ASSERT_TRUE(store.setInt(l.choice->key, l.stored));
    choices.read(*l.choice);
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.lines(), std::vector<std::string>{l.line});
  }
}

TEST(PlayerChoices, AbsentKeysReadAsDefaultsAndWritesRefuseValuesOutsideTheChoices) {
  platform::MemorySettingsStore store;
  platform::CaptureLog log;
  shell::ChoiceStore choices(store, log);
  EXPECT_EQ(choices.read(shell::kLanguageChoice), shell::kDeviceLanguage);
  EXPECT_EQ(choices.read(shell::kLinesChoice), 25);
  EXPECT_EQ(choices.read(shell::kBetChoice), 1);
  EXPECT_FALSE(choices.isOn(shell::kReducedMotionChoice));
  EXPECT_FALSE(choices.write(shell::kBetChoice, 11));
  // The device's language is what an absent key reads as, not a choice that can be stored, so
  // writing it is refused.
  EXPECT_FALSE(choices.write(shell::kLanguageChoice, shell::kDeviceLanguage));
  // The fallback -99 is no valid bet, so getting it back shows that the key is still absent.
  EXPECT_EQ(store.getInt(shell::kBetChoice.key, -99), -99) << "a refused write stores nothing";
  EXPECT_TRUE(choices.write(shell::kBetChoice, 7));
  EXPECT_EQ(choices.read(shell::kBetChoice), 7);
  // Neither reading an absent key nor refusing a write is logged; only a stored value outside the
  // choices is.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
