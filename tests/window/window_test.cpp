// The real `slot` on the real SDL backend under Xvfb: started, clicked through
// XTest, photographed, closed with a quit event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "window_fixture.h"

namespace window_test {
namespace {

using ::testing::HasSubstr;

// Where the main menu draws its logo and its store control, in canvas pixels.
constexpr platform::Vec2 kLogoCentre{0, 124};
constexpr platform::Vec2 kLogoSize{380, 180};
constexpr platform::Vec2 kStoreCentre{118, -72};

TEST_F(WindowTest, WalksTheMenusByKeysAndClicksAndQuitsCleanly) {
  const auto log = dir_ / "slot.log";
  ChildProcess slot({SLOT_BINARY, "--data-dir", (dir_ / "data").string(), "--lang", "en"}, env_, log.string());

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
      deadlines::kWindowMapped));
  ASSERT_TRUE(slot.running()) << "slot (pid " << slot.pid() << ") ended early:\n"
                              << readFile(log) << display_->report();

  const Box windowBox{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
  const Box logoBox = geometry->canvasBox(kLogoCentre, kLogoSize);
  const int logoPixels = (logoBox.x1 - logoBox.x0) * (logoBox.y1 - logoBox.y0);
  // The window maps before its first frame is drawn, and the start-up screen comes first:
  // the game logs when the main menu is on screen.
  ASSERT_TRUE(
      waitFor([&] { return readFile(log).find("Main menu on screen") != std::string::npos; }, deadlines::kFirstScreen))
      << readFile(log);
  const auto menu = settledScreenshot(
      "menu", [&](const Screenshot& shot) { return coloursIn(shot, logoBox) > 50; }, deadlines::kFirstScreen);
  ASSERT_TRUE(menu) << readFile(log);
  EXPECT_GT(coloursIn(*menu, windowBox), 50u) << "a menu with gradients and text has many colours";
  const auto leftMenu = [&](const Screenshot& shot) { return differingPixels(*menu, shot, logoBox) > logoPixels / 4; };
  const auto backOnMenu = [&](const Screenshot& shot) {
    return differingPixels(*menu, shot, logoBox) < logoPixels / 100;
  };
  const auto keys = [&](std::vector<std::string> names) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "60"};
    argv.insert(argv.end(), names.begin(), names.end());
    return run(argv, env_).exitCode == 0;
  };
  const auto [centreX, centreY] = geometry->toScreen({0, 0});
  // With no window manager the keyboard follows the pointer.
  ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(centreX), std::to_string(centreY)}, env_).exitCode,
            0);

  // Down from Play to the about control, Enter; Esc comes back.
  ASSERT_TRUE(keys({"Down", "Return"}));
  ASSERT_TRUE(settledScreenshot("about", leftMenu, deadlines::kScreenChanges))
      << "Down and Enter did not open the about screen\n"
      << readFile(log);
  ASSERT_TRUE(keys({"Escape"}));
  ASSERT_TRUE(settledScreenshot("menu-again", backOnMenu, deadlines::kScreenChanges)) << "Esc did not come back\n"
                                                                                      << readFile(log);

  // A click on the store control; Esc comes back.
  const auto [storeX, storeY] = geometry->toScreen(kStoreCentre);
  ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(storeX), std::to_string(storeY), "click", "1"}, env_)
                .exitCode,
            0);
  ASSERT_TRUE(settledScreenshot("store", leftMenu, deadlines::kScreenChanges)) << "the click did not open the store\n"
                                                                               << readFile(log);
  ASSERT_TRUE(keys({"Escape"}));
  ASSERT_TRUE(settledScreenshot("menu-third", backOnMenu, deadlines::kScreenChanges)) << readFile(log);

  // Space on the focused play control opens the machine screen.
  ASSERT_TRUE(keys({"space"}));
  ASSERT_TRUE(settledScreenshot("machine", leftMenu, deadlines::kScreenChanges)) << "Space did not press Play\n"
                                                                                 << readFile(log);

  // A second copy on the same saved game would overwrite part of the first one's record.
  const auto logBefore = readFile(dir_ / "data" / "slot.log");
  const RunResult second = run({SLOT_BINARY, "--data-dir", (dir_ / "data").string()}, env_, deadlines::kRefusal);
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("slot: the game is already running on the data folder"));
  EXPECT_EQ(readFile(dir_ / "data" / "slot.log"), logBefore) << "the second copy changed nothing";

  ASSERT_TRUE(slot.signal(SIGTERM));  // SDL turns it into a quit event
  EXPECT_EQ(slot.waitExit(deadlines::kQuit), 0) << readFile(log);
}

// A player's first start of this version: the old data folder moves to the new name, the
// task bar gets the game's icon, and Esc then Enter on the main menu quit the game.
TEST_F(WindowTest, MovesTheOldDataFolderShowsItsIconAndQuitsByKeys) {
  Environment env = env_;
  env["XDG_DATA_HOME"] = (dir_ / "share").string();
  env["XDG_CACHE_HOME"] = (dir_ / "cache").string();
  std::filesystem::remove_all(dir_ / "share");  // the test's folder outlives a run
  std::filesystem::remove_all(dir_ / "cache");
  std::filesystem::create_directories(dir_ / "share" / "slot");
  std::ofstream(dir_ / "share" / "slot" / "notes.txt") << "kept";
  const auto out = dir_ / "out.log";
  ChildProcess slot({SLOT_BINARY, "--lang", "en"}, env, out.string());
  const auto log = dir_ / "share" / "samba-selva" / "slot.log";
  ASSERT_TRUE(waitFor([&] { return readFile(log).find("Main menu on screen") != std::string::npos; }, deadlines::kFirstScreen))
      << readFile(out) << readFile(log);
  EXPECT_THAT(readFile(log), HasSubstr("Moved the data folder " + (dir_ / "share" / "slot").string() + "/ to " +
                                       (dir_ / "share" / "samba-selva").string() + "/"));
  EXPECT_EQ(readFile(dir_ / "share" / "samba-selva" / "notes.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "share" / "slot"));

  const std::string found = run({"xdotool", "search", "--onlyvisible", "--name", "^Samba Selva$"}, env).output;
  ASSERT_FALSE(found.empty());
  const std::string window = found.substr(0, found.find('\n'));
  EXPECT_THAT(run({"xprop", "-id", window, "_NET_WM_ICON"}, env).output, HasSubstr("Icon (64 x 64)"))
      << "the window has the game's icon";

  const std::optional<Geometry> geometry =
      parseGeometry(run({"xdotool", "getwindowgeometry", "--shell", window}, env).output);
  ASSERT_TRUE(geometry);
  const auto [centreX, centreY] = geometry->toScreen({0, 0});
  ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(centreX), std::to_string(centreY)}, env).exitCode, 0);
  ASSERT_EQ(run({"xdotool", "key", "--delay", "300", "Escape", "Return"}, env).exitCode, 0);
  EXPECT_EQ(slot.waitExit(deadlines::kQuit), 0) << readFile(log);
  EXPECT_THAT(readFile(log), HasSubstr("Quit from the main menu"));
}

TEST_F(WindowTest, AnUnusableDataFolderIsNamed) {
  const RunResult result = run({SLOT_BINARY, "--data-dir", "/dev/null/slot"}, env_, deadlines::kRefusal);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_THAT(result.output, HasSubstr("slot: cannot use /dev/null/slot as the data folder"));
}

TEST_F(WindowTest, AMissingOrBrokenFontIsNamedAtStart) {
  // A copy of the game whose fonts folder is empty, then holds a broken bold face.
  const auto copy = dir_ / "fontless";
  std::filesystem::create_directories(copy / "fonts");
  std::filesystem::copy_file(SLOT_BINARY, copy / "slot", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(copy / "fonts" / "DejaVuSans.ttf");
  std::filesystem::remove(copy / "fonts" / "DejaVuSans-Bold.ttf");
  const std::vector<std::string> argv{(copy / "slot").string(), "--data-dir", (dir_ / "data").string()};

  // With no system fonts either, the message names where it looked and what to install.
  Environment noSystemFonts = env_;
  noSystemFonts["XDG_DATA_DIRS"] = (dir_ / "no-data").string();
  RunResult missing = run(argv, noSystemFonts, deadlines::kRefusal);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.output, HasSubstr("slot: cannot find DejaVuSans.ttf and DejaVuSans-Bold.ttf in " +
                                        (copy / "fonts").string() + "/, " + (dir_ / "no-data").string() + "/fonts/"));
  EXPECT_THAT(missing.output, HasSubstr("fonts-dejavu-core"));

  std::filesystem::copy_file(std::filesystem::path(SLOT_BINARY).parent_path() / "fonts" / "DejaVuSans.ttf",
                             copy / "fonts" / "DejaVuSans.ttf");
  std::ofstream(copy / "fonts" / "DejaVuSans-Bold.ttf") << "not a font";
  RunResult broken = run(argv, env_, deadlines::kRefusal);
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
  std::filesystem::remove_all(data);
  const std::string overflow = data + "-overflow.json", fifo = data + "-fifo.json";
  std::ofstream(overflow) << R"({"name": 1e400})";
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<Case> cases = {
      {{"--help"}, 0, "--data-dir DIR"},
      {{"--data-dir", data}, 1, "slot: no display available: "},
      {{"--data-dir", data, "--bogus"}, 2, "slot: --bogus: unknown flag"},
      {{"--data-dir", data, "--data-dir", data}, 2, "slot: --data-dir given twice"},
      {{"--data-dir", ""}, 2, "slot: --data-dir: needs a name"},
      {{"--lang", "fr"}, 2, "slot: unknown language 'fr' for --lang: use en, pt or es"},
      // A math file that cannot be played is refused before the display is even asked for.
      {{"--data-dir", data, "--math", data + ".json"}, 2, "slot: " + data + ".json: cannot be read"},
      {{"--data-dir", data, "--math", overflow},
       2,
       "slot: " + overflow + ": (top): does not parse at line 1, column 14: number overflow"},
      {{"--data-dir", data, "--math", fifo}, 2, "slot: " + fifo + ": is not a regular file"},
      {{"--data-dir", data, "--math", "/dev/zero"}, 2, "slot: /dev/zero: is not a regular file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{SLOT_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const RunResult result = run(argv, noDisplay);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << ":\n" << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says)) << c.args[0];
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing is created before the display works";
  }
  std::filesystem::remove(overflow);
  std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace window_test
