// Translate: the variant for the device language, the Spanish debug lines, and the device languages.

#include "shell/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/scene_object.h"

namespace shell {
namespace {

using Language = Translate::Language;

// A label's text before and after, for one language. The last field says whether picking the
// variant also writes to the log.
struct Case {
  std::string text;
  Language language;
  std::string shown;
  bool logs;  // the five debug lines
};

// Variants are split by bars in the order English, Portuguese, Spanish. Spanish takes everything
// after the second bar, so "A|B|C|D" gives "C|D"; with one bar or none there is no Spanish part,
// and it falls back to the first without logging. An empty variant is shown as empty, not replaced
// by another.
TEST(Translate, PicksTheVariantOfTheLanguage) {
  const std::vector<Case> cases = {
      {"A|B|C", Language::English, "A", false},     {"A|B|C", Language::Portuguese, "B", false},
      {"A|B|C", Language::Spanish, "C", true},      {"A|B", Language::English, "A", false},
      {"A|B", Language::Portuguese, "B", false},    {"A|B", Language::Spanish, "A", false},
      {"plain", Language::Spanish, "plain", false}, {"plain", Language::Portuguese, "plain", false},
      {"A|B|C|D", Language::Spanish, "C|D", true},  {"|B|C", Language::English, "", false},
      {"A||C", Language::Portuguese, "", false},
  };
  for (const Case& c : cases) {
    platform::headless::HeadlessBackend backend;
    auto& object = backend.runtime().createObject("Title");
    auto& label = object.add<platform::Label>();
    label.text = c.text;
    auto& translate = object.add<Translate>();
    translate.systemLanguage = c.language;
    // Called directly, without a step, so the language set above is used and not the device's.
    translate.Refresh();
    EXPECT_EQ(label.text, c.shown) << c.text;
    EXPECT_EQ(backend.log().lines().size(), c.logs ? 5u : 0u) << c.text;
    // The static part takes the untouched source text, as label.text has been overwritten by now.
    EXPECT_EQ(Translate::part(c.text, c.language), c.shown) << "the texts the code writes pick the same: " << c.text;
  }
}

// The first bar is at index 4, after PLAY; the second at 4 + 1 + 5 = 10; the length is 10 + 1 + 4
// = 15. Counted in bytes the length would be 16.
TEST(Translate, SpanishWritesFiveDebugLinesCountingCharactersNotBytes) {
  platform::headless::HeadlessBackend backend;
  auto& object = backend.runtime().createObject("Title");
  auto& label = object.add<platform::Label>();
  label.text = "PLAY|JOGAR|CÓMO";  // Ó is two bytes
  auto& translate = object.add<Translate>();
  translate.systemLanguage = Language::Spanish;
  translate.TranslateText(&label);
  EXPECT_EQ(label.text, "CÓMO");
  EXPECT_EQ(backend.log().lines(), (std::vector<std::string>{"textRef:Title (Label)", "textString:PLAY|JOGAR|CÓMO",
                                                             "index1:4", "index2:10", "tamanho:15"}));
}

TEST(Translate, TheDeviceLanguageChoosesWhenTheScreenStarts) {
  struct Device {
    std::string code;
    std::string shown;
  };
  // The language is left unset on the component, so it must come from the device code during the
  // first step. Catalan shares the Spanish text, and a code without its own variant, or an empty
  // one, gets English.
  for (const Device& d : std::vector<Device>{{"pt", "B"}, {"es", "C"}, {"ca", "C"}, {"fr", "A"}, {"", "A"}}) {
    platform::headless::HeadlessBackend backend;
    backend.setDeviceLanguage(d.code);
    auto& object = backend.runtime().createObject("Title");
    auto& label = object.add<platform::Label>();
    label.text = "A|B|C";
    object.add<Translate>();
    backend.step();
    EXPECT_EQ(label.text, d.shown) << "device language '" << d.code << "'";
  }
}

}  // namespace
}  // namespace shell
