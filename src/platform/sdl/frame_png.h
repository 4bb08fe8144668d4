#pragma once
// A frame drawn offscreen, with no display, by the same code that draws the window:
// for screenshots of headless runs, image checks in tests and the frame benchmark.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/services/log.h"

namespace platform::headless {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA, row by row from the top

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class FrameRenderer {
 public:
  // Fonts come from the "fonts" folder beside the binary; a missing or broken
  // one throws std::runtime_error naming the file.
  explicit FrameRenderer(Log& log);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws at the list's screen size (800 x 450 when it has none). Caches persist
  // across calls, as they do in the window.
  void draw(const DrawList& list);
  FrameImage image() const;
  // Where each item of `list` lands in window pixels, as the window draws it (a text where its laid-out
  // glyphs go, outline included; an empty rect for an item that draws nothing), in the list's order.
  std::vector<PixelRect> placements(const DrawList& list);
  // False, with the reason in the log, when the file cannot be written.
  bool savePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::optional<FrameImage> readPng(const std::string& path);

}  // namespace platform::headless
