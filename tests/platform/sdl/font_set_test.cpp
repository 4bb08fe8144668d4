/*
 * Opens real font files through FontSet and checks its errors, its reuse of opened sizes and its
 * measurements. SdlLibraries is built first in each test, so it is also destroyed last, after the
 * fonts that depend on it.
 */
#include "platform/sdl/font_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {
namespace {

using ::testing::HasSubstr;

// An empty result means both files opened.
std::string messageOf(const FontFiles& files) {
  try {
    FontSet fonts(files);
  } catch (const FontError& e) {
    return e.what();
  }
  return "";
}

TEST(FontSet, NamesTheFileThatIsMissingOrBroken) {
  SdlLibraries sdl(0);
  const FontFiles good = fontFilesBesideBinary();
  const auto broken = std::filesystem::temp_directory_path() / "slot-not-a-font.ttf";
  std::ofstream(broken) << "this is not a font";

  // One path is bad at a time, so the message has to name that file and not its good partner.
  EXPECT_THAT(messageOf({"/nonexistent/Regular.ttf", good.bold}), HasSubstr("/nonexistent/Regular.ttf"));
  EXPECT_THAT(messageOf({good.regular, "/nonexistent/Bold.ttf"}), HasSubstr("/nonexistent/Bold.ttf"));
  EXPECT_THAT(messageOf({broken.string(), good.bold}), HasSubstr(broken.string()));
  std::filesystem::remove(broken);
}

TEST(FontSet, OpensSizesAndKeepsTheMostRecent) {
  SdlLibraries sdl(0);
  FontSet fonts(fontFilesBesideBinary());
  TTF_Font* small = fonts.font(12, false);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(fonts.font(12, false), small);
  EXPECT_NE(fonts.font(12, true), small);
  EXPECT_GT(TTF_FontLineSkip(fonts.font(40, false)), TTF_FontLineSkip(small));
  // DejaVu's line is a little over its point size, its capitals under it.
  EXPECT_GT(fonts.lineSkipPerPoint(false), 1.0f);
  EXPECT_LT(fonts.capHeightPerPoint(true), 1.0f);

  TTF_Font* recent = fonts.font(30, false);
  // The font asked for last is the one that must survive. The pointer in small is not used after
  // this, as its font may be gone.
  fonts.trim(1);
  EXPECT_EQ(fonts.font(30, false), recent);
}

}  // namespace
}  // namespace platform::sdl
