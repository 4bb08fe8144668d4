#pragma once
// What every window test shares: an X server of its own (Xvfb), the window's
// geometry from xdotool, screenshots read back as pixels, and a fixture that
// starts the server and gives each test a folder of its own.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/vec2.h"
#include "virtual_display.h"

namespace window_test {

using namespace std::chrono_literals;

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
inline std::optional<Screenshot> readPpm(const std::filesystem::path& path) {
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

inline std::size_t coloursIn(const Screenshot& shot, Box box) {
  std::set<std::uint32_t> colours;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) colours.insert(shot.at(x, y));
  return colours.size();
}

inline int differingPixels(const Screenshot& a, const Screenshot& b, Box box) {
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

inline std::optional<Geometry> parseGeometry(const std::string& shell) {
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
  std::optional<Screenshot> settledScreenshot(const std::string& name, Condition condition, const Deadline& deadline) {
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

}  // namespace window_test
