// The real `slot` on the real SDL backend under Xvfb: started, clicked through
// XTest, photographed, closed with a quit event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace window_test {
namespace {

using ::testing::HasSubstr;

// Where the main menu draws its title and its play control, in canvas pixels.
constexpr platform::Vec2 kTitleCentre{0, 150};
constexpr platform::Vec2 kPlayCentre{0, -2};

TEST_F(WindowTest, StartsDrawsTakesAClickAndQuitsCleanly) {
  const auto log = dir_ / "slot.log";
  ChildProcess slot({SLOT_BINARY, "--data-dir", (dir_ / "data").string()}, env_, log.string());

  std::optional<Geometry> geometry;
  ASSERT_TRUE(waitFor(
      [&] {
        const std::string found = run({"xdotool", "search", "--onlyvisible", "--name", "^Samba Selva$"}, env_).output;
        if (!found.empty()) {
          const std::string window = found.substr(0, found.find('\n'));
          geometry = parseGeometry(run({"xdotool", "getwindowgeometry", "--shell", window}, env_).output);
        }
        return geometry || !slot.running();
      },
      kStartDeadline));
  ASSERT_TRUE(slot.running()) << "slot ended early:\n"
                              << readFile(log) << "Xvfb said:\n"
                              << readFile(dir_ / "xvfb.log");

  const Box windowBox{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
  const Box titleBox = geometry->canvasBox(kTitleCentre, {600, 60});
  // The window maps before its first frame is drawn: wait until the main menu is on it.
  const auto before = settledScreenshot(
      "before", [&](const Screenshot& shot) { return coloursIn(shot, titleBox) > 4; }, kStartDeadline);
  ASSERT_TRUE(before) << readFile(log);
  EXPECT_GT(coloursIn(*before, windowBox), 50u) << "a menu with gradients and text has many colours";

  const auto [clickX, clickY] = geometry->toScreen(kPlayCentre);
  ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(clickX), std::to_string(clickY), "click", "1"}, env_)
                .exitCode,
            0);
  const auto after = settledScreenshot(
      "after", [&](const Screenshot& shot) { return differingPixels(*before, shot, titleBox) > 100; }, 30s);
  ASSERT_TRUE(after) << "the play control did not change the screen\n" << readFile(log);

  ASSERT_TRUE(slot.signal(SIGTERM));  // SDL turns it into a quit event
  EXPECT_EQ(slot.waitExit(30s), 0) << readFile(log);
}

TEST_F(WindowTest, AMissingOrBrokenFontIsNamedAtStart) {
  // A copy of the game whose fonts folder lacks one font and holds a broken other.
  const auto copy = dir_ / "fontless";
  std::filesystem::create_directories(copy / "fonts");
  std::filesystem::copy_file(SLOT_BINARY, copy / "slot", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(copy / "fonts" / "DejaVuSans.ttf");
  std::filesystem::remove(copy / "fonts" / "DejaVuSans-Bold.ttf");
  const std::vector<std::string> argv{(copy / "slot").string(), "--data-dir", (dir_ / "data").string()};

  RunResult missing = run(argv, env_);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.output, HasSubstr("slot: cannot read font file " + (copy / "fonts" / "DejaVuSans.ttf").string()));

  std::filesystem::copy_file(std::filesystem::path(SLOT_BINARY).parent_path() / "fonts" / "DejaVuSans.ttf",
                             copy / "fonts" / "DejaVuSans.ttf");
  std::ofstream(copy / "fonts" / "DejaVuSans-Bold.ttf") << "not a font";
  RunResult broken = run(argv, env_);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_THAT(broken.output, HasSubstr((copy / "fonts" / "DejaVuSans-Bold.ttf").string() + " is not a usable font"));
}

TEST(SlotWithoutDisplay, SaysWhyAndExits) {
  const Environment noDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
  const auto data = (std::filesystem::current_path() / "no-display-data").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "--data-dir DIR"},
      {{"--data-dir", data}, 1, "slot: no display available: "},
      {{"--data-dir", "/dev/null/slot"}, 1, "slot: cannot use /dev/null/slot as the data folder"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{SLOT_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const RunResult result = run(argv, noDisplay);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << ":\n" << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says)) << c.args[0];
  }
}

}  // namespace
}  // namespace window_test
