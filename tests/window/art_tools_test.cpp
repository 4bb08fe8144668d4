// `slot --art-sheet`, `slot --sound-sheet` and `slot --screen-shots`: the art team's review tools, run with no display.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "child_process.h"
#include "platform/sdl/frame_png.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// X11 and Wayland are both covered because SDL can use either, and the driver setting because it
// would override SDL's own choice.
const Environment kNoDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

// Deletes what an earlier run left, so old files can't satisfy a test. Each caller needs a name of
// its own, or it would wipe another test's output.
std::filesystem::path freshFolder(const std::string& name) {
  const auto folder = std::filesystem::current_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(SlotArtTools, TheArtSheetShowsEverySpriteOnOnePicture) {
  const auto sheet = freshFolder("art-sheet") / "sheet.png";
  const RunResult result = run({SLOT_BINARY, "--art-sheet", sheet.string()}, kNoDisplay, deadlines::kArtSheet);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("sprites to " + sheet.string()));

  const auto image = platform::headless::readPng(sheet.string());
  ASSERT_TRUE(image.has_value());
  EXPECT_GE(image->width, 800);
  EXPECT_GT(image->height, image->width);  // hundreds of sprites in rows
  // Drawn art, not placeholders on a plain background: a wide range of colours.
  std::set<std::uint32_t> colours;
  // Looks at every 97th pixel to stay quick; even the smallest sheet allowed above, 800 by 801,
  // gives about 6600 samples. The shift drops the alpha byte, 0x11223344 becoming 0x112233, so a
  // change in transparency alone doesn't count as another colour.
  for (std::size_t i = 0; i < image->pixels.size(); i += 97) colours.insert(image->pixels[i] >> 8);
  EXPECT_GT(colours.size(), 2000u);
}

TEST(SlotArtTools, TheSoundSheetWritesEveryClipAsAWav) {
  // Only the outer folder exists at this point; the tool has to create "wavs" itself.
  const auto folder = freshFolder("sound-sheet") / "wavs";
  const RunResult result = run({SLOT_BINARY, "--sound-sheet", folder.string()}, kNoDisplay, deadlines::kSoundSheet);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".wav");
    EXPECT_GT(entry.file_size(), 44u * 100) << entry.path();  // more than a header
    names.insert(entry.path().stem().string());
  }
  // Checked one by one so that a failure names the missing clip, which the total below can't do.
  for (const char* clip :
       {"buttonClick", "stopSpinningClip", "introGame", "bonus1BG", "bonus6BG", "catBonusSpecial", "stack-maxBet",
        "stack-fourReelStops", "stack-goodSunOverBonus1", "megaWinJingle", "stack-fanfareOverAward"}) {
    EXPECT_TRUE(names.count(clip)) << clip;
  }
  // An exact total of 51, so adding or removing a clip means changing it here.
  EXPECT_EQ(names.size(), 43u + 8u);  // every clip, and the loudest moments of play
  EXPECT_THAT(result.output, HasSubstr("LUFS on a phone"));
}

TEST(SlotArtTools, TheScreenTourCanBeNarrowedToOneStage) {
  const auto folder = freshFolder("tour-only");
  const RunResult one = run({SLOT_BINARY, "--screen-shots", folder.string(), "--tour-only", "MainMenu-pt"}, kNoDisplay,
                            deadlines::kTourStage);
  ASSERT_EQ(one.exitCode, 0) << one.output;
  std::set<std::string> pngs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") pngs.insert(entry.path().filename().string());
  }
  // Comparing whole sets catches a missing size as well as a picture of some other stage.
  EXPECT_EQ(pngs, (std::set<std::string>{"MainMenu-pt-1024x768.png", "MainMenu-pt-1080x1920.png",
                                         "MainMenu-pt-1280x720.png", "MainMenu-pt-2340x1080.png"}));
  // The size in the file name is only a label; the decoded picture shows that it was really drawn
  // in portrait.
  const auto portrait = platform::headless::readPng((folder / "MainMenu-pt-1080x1920.png").string());
  ASSERT_TRUE(portrait.has_value());
  EXPECT_EQ(portrait->width, 1080);
  EXPECT_EQ(portrait->height, 1920);

  // A name that matches no stage fails with exit code 1, unlike a mistake in the flags, which
  // exits with 2.
  const auto none = freshFolder("tour-none");
  const RunResult nothing =
      run({SLOT_BINARY, "--screen-shots", none.string(), "--tour-only", "Nowhere"}, kNoDisplay, deadlines::kTourStage);
  EXPECT_EQ(nothing.exitCode, 1);
  EXPECT_THAT(nothing.output, HasSubstr("no stage of the screen tour starts with 'Nowhere'"));
}

// /dev/null is a device, not a folder, so nothing can be created beneath it, even by root, who
// could write into a read-only folder.
TEST(SlotArtTools, AFileThatCannotBeWrittenIsNamed) {
  const RunResult art = run({SLOT_BINARY, "--art-sheet", "/dev/null/sheet.png"}, kNoDisplay, deadlines::kArtSheet);
  EXPECT_EQ(art.exitCode, 1);
  EXPECT_THAT(art.output, HasSubstr("/dev/null/sheet.png"));
  const RunResult sounds = run({SLOT_BINARY, "--sound-sheet", "/dev/null/wavs"}, kNoDisplay, deadlines::kSoundSheet);
  EXPECT_EQ(sounds.exitCode, 1);
  EXPECT_THAT(sounds.output, HasSubstr("/dev/null/wavs"));
}

}  // namespace
}  // namespace window_test
