// The real `slot` on the real SDL backend under Xvfb: started, clicked through
// XTest, photographed, closed with a quit event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "child_process.h"
#include "test_scene.h"
#include "virtual_display.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

constexpr auto kStartDeadline = 60s;  // a loaded CI machine can be slow to map a window

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint32_t at(int x, int y) const {
    const auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
};

// Reads a binary PPM (P6, maxval 255), as ImageMagick writes it.
std::optional<Screenshot> readPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Screenshot shot;
  in >> magic >> shot.width >> shot.height >> maxval;
  if (!in || magic != "P6" || maxval != 255 || shot.width <= 0 || shot.height <= 0) return std::nullopt;
  in.get();
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  if (!in) return std::nullopt;
  return shot;
}

struct Box {
  int x0, y0, x1, y1;
};

std::size_t coloursIn(const Screenshot& shot, Box box) {
  std::set<std::uint32_t> colours;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) colours.insert(shot.at(x, y));
  return colours.size();
}

int differingPixels(const Screenshot& a, const Screenshot& b, Box box) {
  int differing = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) differing += a.at(x, y) != b.at(x, y);
  return differing;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;

  // Canvas pixels (origin at the centre, y up) to root-window pixels: the canvas fills the height.
  std::pair<int, int> toScreen(platform::Vec2 canvas) const {
    const float scale = static_cast<float>(height) / 450.0f;
    return {x + width / 2 + static_cast<int>(canvas.x * scale), y + height / 2 - static_cast<int>(canvas.y * scale)};
  }
  Box canvasBox(platform::Vec2 centre, platform::Vec2 size) const {
    const auto [l, t] = toScreen({centre.x - size.x / 2, centre.y + size.y / 2});
    const auto [r, b] = toScreen({centre.x + size.x / 2, centre.y - size.y / 2});
    return {l, t, r, b};
  }
};

std::optional<Geometry> parseGeometry(const std::string& shell) {
  Geometry g;
  std::stringstream lines(shell);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  if (g.width <= 0 || g.height <= 0) return std::nullopt;
  return g;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (findOnPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* tool : {"xdotool", "import"}) {
      ASSERT_FALSE(findOnPath(tool).empty()) << tool << " is missing: run scripts/install-deps";
    }
    std::filesystem::create_directories(dir_);
    display_ = std::make_unique<VirtualDisplay>(dir_);
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start:\n" << display_->report();
    env_ = display_->slotEnvironment();
  }

  std::optional<Screenshot> screenshot(const std::string& name) {
    const auto path = dir_ / (name + ".ppm");
    if (run({"import", "-window", "root", "-depth", "8", path.string()}, env_).exitCode != 0) return std::nullopt;
    return readPpm(path);
  }

  // A screenshot that meets `condition` and matches the one before it, so a frame
  // caught half presented is never compared.
  template <class Condition>
  std::optional<Screenshot> settledScreenshot(const std::string& name, Condition condition,
                                              std::chrono::seconds deadline) {
    std::optional<Screenshot> previous, shot;
    const bool settled = waitFor(
        [&] {
          previous = std::move(shot);
          shot = screenshot(name);
          return shot && condition(*shot) && previous && previous->rgb == shot->rgb;
        },
        deadline);
    return settled ? shot : std::nullopt;
  }

  // One folder a test: ctest runs them side by side.
  std::filesystem::path dir_ =
      std::filesystem::current_path() / "window-test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::unique_ptr<VirtualDisplay> display_;
  Environment env_;
};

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
  ASSERT_TRUE(slot.running()) << "slot (pid " << slot.pid() << ") ended early:\n"
                              << readFile(log) << display_->report();

  const Box windowBox{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
  const Box labelBox = geometry->canvasBox({0, -170}, {700, 50});
  // The window maps before its first frame is drawn: wait until the label is on it.
  const auto before = settledScreenshot(
      "before", [&](const Screenshot& shot) { return coloursIn(shot, labelBox) > 4; }, kStartDeadline);
  ASSERT_TRUE(before) << readFile(log);
  EXPECT_GT(coloursIn(*before, windowBox), 50u) << "a scene with gradients and text has many colours";

  const auto [clickX, clickY] = geometry->toScreen(slot_app::kTestButtonCentre);
  ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(clickX), std::to_string(clickY), "click", "1"}, env_)
                .exitCode,
            0);
  EXPECT_TRUE(waitFor([&] { return readFile(log).find("label reads \"Pressed 1 time\"") != std::string::npos; }, 30s))
      << readFile(log);

  const auto after = settledScreenshot(
      "after", [&](const Screenshot& shot) { return differingPixels(*before, shot, labelBox) > 100; }, 30s);
  ASSERT_TRUE(after) << "the label's text did not change on screen";
  const Box titleBox = geometry->canvasBox({0, 160}, {700, 70});
  EXPECT_EQ(differingPixels(*before, *after, titleBox), 0) << "only the label changed";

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
