/*
 * Checks how the list of font folders is made and how a regular and a bold face are picked from
 * such a list. fontFolders is given its inputs as plain strings, while findFontFiles looks at the
 * disk, so its tests build a temporary tree with one incomplete and one complete folder. Folder
 * names end in a slash throughout, so a file name can be appended directly.
 */
#include "platform/sdl/font_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace platform::sdl {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

TEST(FontFolders, BesideTheProgramFirstThenEachAbsoluteDataFolder) {
  // The relative and the empty entry are skipped, and "/c/" does not end up with a double slash.
  EXPECT_THAT(fontFolders("/opt/game/bin/", "/a:relative/b::/c/"),
              ElementsAre("/opt/game/bin/fonts/", "/a/fonts/truetype/dejavu/", "/a/fonts/dejavu/", "/a/fonts/TTF/",
                          "/c/fonts/truetype/dejavu/", "/c/fonts/dejavu/", "/c/fonts/TTF/"));
  // Unset or empty means the system's defaults, as for every program reading the variable.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    const auto folders = fontFolders("./", unset);
    // The program's own folder plus three under each of two default roots, which therefore start
    // at indexes 1 and 4.
    ASSERT_EQ(folders.size(), 7u);
    EXPECT_EQ(folders[1], "/usr/local/share/fonts/truetype/dejavu/");
    EXPECT_EQ(folders[4], "/usr/share/fonts/truetype/dejavu/");
  }
}

class FindFontFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: both builds run these tests at once.
    std::string pattern = (fs::temp_directory_path() / "slot-font-files-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* dir : {"half", "whole"}) fs::create_directories(root_ / dir);
    std::ofstream(root_ / "half" / "DejaVuSans.ttf") << "regular only";
    std::ofstream(root_ / "whole" / "DejaVuSans.ttf") << "regular";
    std::ofstream(root_ / "whole" / "DejaVuSans-Bold.ttf") << "bold";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string folder(const char* name) const { return (root_ / name).string() + "/"; }

  fs::path root_;
};

TEST_F(FindFontFiles, TakesTheFirstFolderWithBothFaces) {
  // The half folder comes earlier and has a regular face, but a pair is never put together from
  // two folders.
  const FontFiles files = findFontFiles({folder("missing"), folder("half"), folder("whole")});
  EXPECT_EQ(files.regular, folder("whole") + "DejaVuSans.ttf");
  EXPECT_EQ(files.bold, folder("whole") + "DejaVuSans-Bold.ttf");
}

TEST_F(FindFontFiles, NamesEveryFolderTriedWhenNoneHoldsThem) {
  try {
    findFontFiles({folder("missing"), folder("half")});
    FAIL() << "found fonts where there are none";
  } catch (const FontError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(folder("missing")), HasSubstr(folder("half")), HasSubstr("fonts-dejavu")));
  }
}

}  // namespace
}  // namespace platform::sdl
