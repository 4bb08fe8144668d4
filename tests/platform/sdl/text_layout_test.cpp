/*
 * Lines come out of breakLines by way of a measuring function passed in, so a fixed width per
 * character lets these cases be worked out by hand without fonts.
 */
#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// Every character 10 pixels wide.
float tenPerChar(std::string_view s) { return static_cast<float>(s.size()) * 10; }

// A width of 0 turns wrapping off. A line that fits exactly stays whole: "one two" is 7
// characters, 70 pixels, and fits in 70.
struct Case {
  std::string text;
  float width;
  std::vector<std::string> lines;
};

TEST(BreakLines, BreaksAtNewlinesAndWrapsAtSpaces) {
  const std::vector<Case> cases = {
      {"one line", 0, {"one line"}},
      {"a\nb\n\nc", 0, {"a", "b", "", "c"}},
      {"trailing\n", 0, {"trailing", ""}},
      {"fits in width", 200, {"fits in width"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 30, {"one", "two", "three"}},
      {"extraordinarily long", 50, {"extraordinarily", "long"}},  // a long word keeps its own line
      {"a  b   c", 30, {"a b", "c"}},                             // spaces collapse where lines break
      {"ab cd\nef gh", 30, {"ab", "cd", "ef", "gh"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(breakLines(c.text, c.width, tenPerChar), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

}  // namespace
}  // namespace platform::sdl
