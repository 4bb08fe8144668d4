// The window's drawing code, run offscreen: pixels checked at known places.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "platform/services/capture_log.h"
#include "platform/sdl/frame_png.h"

namespace platform::headless {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// Pixels are packed as 0xRRGGBBAA, with alpha in the lowest byte. Places nothing was drawn on hold
// this value.
constexpr std::uint32_t kOpaqueBlack = 0x000000ffu;

// The body is always written in a 40 by 40 space, while w and h set the sprite's own size. With 80
// by 20, as in the rotation test, a 10 wide strip of the body becomes 20 pixels wide.
SpriteRef svgSprite(std::string name, std::string body, float w = 40, float h = 40) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>" +
                std::move(body) + "</svg>";
  sprite->width = w;
  sprite->height = h;
  return sprite;
}

// The rect fills the whole view box, so a pixel well inside the drawn item shows the plain fill,
// with no edge smoothing.
SpriteRef solid(std::string name, const char* fill) {
  return svgSprite(std::move(name), fmt::format("<rect width='40' height='40' fill='{}'/>", fill));
}

// The pixel is unsigned, so the shift brings in zeros and the result stays within 0 to 255.
int redOf(std::uint32_t p) { return static_cast<int>(p >> 24); }
int greenOf(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xff); }
int blueOf(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xff); }

// Pixels inside [x0, x1) x [y0, y1) that are not black.
int litPixels(const FrameImage& image, int x0, int y0, int x1, int y1) {
  int lit = 0;
  // The comparison adds 0 or 1. A faint, partly covered edge pixel counts as much as a full one,
  // so a count of zero means nothing at all was painted there.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) lit += image.at(x, y) != kOpaqueBlack;
  return lit;
}

TextItem textItem(std::string text, float size, PixelRect rect, HAlign h = HAlign::Center, VAlign v = VAlign::Middle) {
  TextItem item;
  item.text = std::move(text);
  item.fontSize = size;
  item.rect = rect;
  item.hAlign = h;
  item.vAlign = v;
  return item;
}

// The coordinates and the full-image scans in the tests below rely on this 320 by 180 screen.
DrawList listOf(std::vector<DrawItem> items) {
  DrawList list;
  list.items = std::move(items);
  list.screenWidth = 320;
  list.screenHeight = 180;
  return list;
}

class DrawListRendererTest : public ::testing::Test {
 protected:
  // Returns a copy, so the picture stays valid when the same renderer draws another list.
  FrameImage drawn(const DrawList& list) {
    renderer_.draw(list);
    return renderer_.image();
  }
  CaptureLog log_;
  // Declared after log_ because members are built in declaration order and the renderer takes the
  // log in its constructor.
  FrameRenderer renderer_{log_};
};

TEST_F(DrawListRendererTest, DrawsItemsBackToFrontWithTintAndAlpha) {
  const SpriteRef blue = solid("blue", "#0000ff");
  // Shares its sprite with the opaque blue item, which shows that a tint belongs to the item and
  // does not leak into other uses of the picture.
  SpriteItem halfBlue{blue, {100, 20, 40, 40}};
  halfBlue.tint = kWhite.withAlpha(0.5f);
  SpriteItem tinted{solid("white", "#ffffff"), {160, 20, 40, 40}};
  tinted.tint = Color{0, 1, 0, 1};
  const FrameImage image = drawn(listOf({
      RectItem{{10, 20, 60, 60}, Color{1, 0, 0, 1}},
      SpriteItem{blue, {40, 50, 40, 40}},  // over the red rect's corner
      halfBlue,
      tinted,
  }));

  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 180);
  EXPECT_EQ(image.at(2, 2), kOpaqueBlack);
  EXPECT_EQ(image.at(20, 30), 0xff0000ffu);        // red alone
  // The red rect spans 10 to 70 by 20 to 80 and the blue one 40 to 80 by 50 to 90. This point is
  // in both, while the next one lies outside the red.
  EXPECT_EQ(image.at(60, 70), 0x0000ffffu);        // blue drawn later covers red
  EXPECT_EQ(image.at(75, 85), 0x0000ffffu);        // blue alone
  // Half of 255 is 127.5, so the tolerance allows for either rounding.
  EXPECT_NEAR(blueOf(image.at(120, 40)), 128, 2);  // half faded over black
  EXPECT_EQ(redOf(image.at(120, 40)), 0);
  EXPECT_EQ(image.at(180, 40), 0x00ff00ffu);  // white picture tinted green
}

TEST_F(DrawListRendererTest, RotatesCounterClockwiseAboutThePivot) {
  // A wide bar with a red left end, turned 90 degrees about its centre.
  const SpriteRef bar = svgSprite(
      "bar", "<rect width='40' height='40' fill='#00ff00'/><rect width='10' height='40' fill='#ff0000'/>", 80, 20);
  SpriteItem turned{bar, {120, 80, 80, 20}};
  turned.rotation = 90;
  // The pivot is measured from the rect's corner: 120 + 40 and 80 + 10 put it at (160, 90). The
  // turned bar then covers x 150 to 170 and y 50 to 130, with the red quarter in its lowest 20
  // rows.
  turned.pivotX = 40;
  turned.pivotY = 10;
  const FrameImage image = drawn(listOf({turned}));

  EXPECT_EQ(image.at(125, 90), kOpaqueBlack);     // where the unturned bar's end was
  EXPECT_EQ(greenOf(image.at(160, 75)), 255);     // above the centre: green body
  EXPECT_EQ(redOf(image.at(160, 125)), 255);      // counter-clockwise puts the left end at the bottom
  EXPECT_EQ(litPixels(image, 0, 0, 320, 45), 0);  // nothing beyond the turned bar's reach
}

TEST_F(DrawListRendererTest, FlipsMirrorThePicture) {
  const SpriteRef halves = svgSprite(
      "halves", "<rect width='20' height='40' fill='#ff0000'/><rect x='20' width='20' height='40' fill='#0000ff'/>");
  SpriteItem flipped{halves, {20, 20, 40, 40}};
  flipped.flipX = true;
  // Both copies come from one sprite, so the mirrored one must not change the plain one. Each is
  // sampled 5 pixels in from its left edge: red when plain, blue when flipped.
  const FrameImage image = drawn(listOf({SpriteItem{halves, {100, 20, 40, 40}}, flipped}));
  EXPECT_EQ(image.at(105, 40), 0xff0000ffu);
  EXPECT_EQ(image.at(25, 40), 0x0000ffffu);
}

TEST_F(DrawListRendererTest, TextIsDrawnInItsRectWithItsColourAndAlignment) {
  TextItem left = textItem("WIN", 30, {10, 10, 140, 60}, HAlign::Left, VAlign::Top);
  left.bold = true;
  left.color = Color{1, 1, 0, 1};
  // Copied after the font, weight and colour are set, so the two items differ in alignment and box
  // alone.
  TextItem right = left;
  right.hAlign = HAlign::Right;
  right.rect = {170, 10, 140, 60};
  const FrameImage image = drawn(listOf({left, right}));

  EXPECT_GT(litPixels(image, 10, 10, 80, 45), 60);    // left half of the left box
  EXPECT_EQ(litPixels(image, 90, 0, 150, 180), 0);    // its right part stays empty
  EXPECT_GT(litPixels(image, 240, 10, 310, 45), 60);  // right-aligned copy at the far end
  EXPECT_EQ(litPixels(image, 170, 0, 230, 180), 0);
  EXPECT_EQ(litPixels(image, 0, 50, 320, 180), 0);  // top aligned, one line tall
  bool yellow = false;
  // Smoothed edges blend towards black, so an exact match needs a pixel wholly covered by a glyph.
  for (auto p : image.pixels) yellow = yellow || (redOf(p) == 255 && greenOf(p) == 255 && blueOf(p) == 0);
  EXPECT_TRUE(yellow);
}

TEST_F(DrawListRendererTest, AnOutlineSurroundsTheGlyphsAndFadesWithThem) {
  TextItem outlined = textItem("I", 60, {0, 0, 320, 180});
  outlined.outline = 4;
  outlined.outlineColor = Color{1, 0, 0, 1};
  TextItem faded = outlined;
  // Only the text colour becomes transparent. The outline colour stays opaque, so the blank
  // picture at the end shows that the outline takes on the text's alpha.
  faded.color = kWhite.withAlpha(0);

  const FrameImage image = drawn(listOf({outlined}));
  // The bounds start reversed. If no white pixel is found, left stays 320 and right 0, and the
  // ASSERT_LT below fails instead of comparing meaningless widths.
  int left = 320, right = 0, redLeft = 320, redRight = 0;
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      const auto p = image.at(x, y);
      if (p == 0xffffffffu) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
      // The low green limit keeps out the white glyph, whose red is also 255, and the blended
      // pixels between the two colours.
      if (redOf(p) > 240 && greenOf(p) < 20) {
        redLeft = std::min(redLeft, x);
        redRight = std::max(redRight, x);
      }
    }
  }
  ASSERT_LT(left, right);
  EXPECT_NEAR(left - redLeft, 4, 1.5);  // the outline's width on each side
  EXPECT_NEAR(redRight - right, 4, 1.5);
  EXPECT_EQ(litPixels(drawn(listOf({faded})), 0, 0, 320, 180), 0);
}

TEST_F(DrawListRendererTest, ShrinkFitsLongTextIntoItsRect) {
  TextItem shrunk = textItem("a sentence far too long for its little box", 40, {100, 60, 120, 60});
  shrunk.overflow = TextOverflow::Shrink;
  // Same text, size and box width as the shrunk copy, so the overflow mode is what makes the
  // difference. It is moved down to rows 130 to 170 to keep the two apart.
  TextItem overflowing = shrunk;
  overflowing.overflow = TextOverflow::Overflow;
  overflowing.rect.y = 130;
  overflowing.rect.h = 40;

  const FrameImage image = drawn(listOf({shrunk, overflowing}));
  EXPECT_GT(litPixels(image, 100, 60, 220, 120), 100);
  // The scans beside the box stop at row 120, above the overflowing copy, which is meant to spill
  // sideways.
  EXPECT_EQ(litPixels(image, 0, 0, 100, 120), 0);  // the shrunk copy stays inside its box
  EXPECT_EQ(litPixels(image, 220, 0, 320, 120), 0);
  EXPECT_GT(litPixels(image, 0, 130, 100, 170), 0);  // the overflowing one runs past it
}

TEST_F(DrawListRendererTest, CaptionsAreComposedIntoThePicture) {
  // Copied into a new Sprite, so the caption is added without touching the one svgSprite returned.
  auto ball = std::make_shared<Sprite>(*svgSprite("ball 7", "<circle cx='20' cy='20' r='20' fill='#000080'/>"));
  // The position is a fraction of the picture: 0.5 of the 80 pixel item at (100, 40) gives the
  // centre (140, 80) checked below. The colours use the same packed order as the pixels, a white
  // figure with a red outline.
  ball->captions.push_back(SpriteCaption{"7", 0.5f, 0.5f, 20, 0xffffffffu, 0xff0000ffu, 2});
  const FrameImage image = drawn(listOf({SpriteItem{ball, {100, 40, 80, 80}}}));

  int white = 0, outline = 0;
  int top = 180, bottom = 0, left = 320, right = 0;
  for (int y = 40; y < 120; ++y) {
    for (int x = 100; x < 180; ++x) {
      const auto p = image.at(x, y);
      // The ball is dark blue with no red in it, so neither this test nor the outline's can match
      // the ball itself.
      if (redOf(p) > 240 && greenOf(p) > 240 && blueOf(p) > 240) {
        ++white;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
      outline += redOf(p) > 240 && greenOf(p) < 30;
    }
  }
  ASSERT_GT(white, 20);
  EXPECT_GT(outline, 20);
  // The figure sits on the middle of the ball, at its cap height (20 of 40 natural pixels, drawn twice as big).
  EXPECT_NEAR((top + bottom) / 2.0, 80, 2);
  EXPECT_NEAR((left + right) / 2.0, 140, 2);
  EXPECT_NEAR(bottom - top, 40, 3);
}

TEST_F(DrawListRendererTest, ABrokenSpriteIsLoggedOnceAndDrawnAsAPlaceholder) {
  const auto garbage = std::filesystem::temp_directory_path() / "slot-not-a-picture.png";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the renderer opens the file.
  std::ofstream(garbage) << "this is not a picture";
  const auto fileSprite = [](std::string name, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->path = std::move(path);
    return sprite;
  };
  // Three ways to fail: a bitmap that is missing, a vector file that is missing, and a file that
  // exists but cannot be decoded.
  const DrawList list = listOf({SpriteItem{fileSprite("missing frog", "/nonexistent/frog.png"), {10, 10, 40, 40}},
                                SpriteItem{fileSprite("missing sun", "/nonexistent/sun.svg"), {60, 10, 40, 40}},
                                SpriteItem{fileSprite("garbled", garbage.string()), {110, 10, 40, 40}}});

  // The first of two draws of the same list. The second must paint the placeholders again without
  // adding to the log.
  drawn(list);
  const FrameImage image = drawn(list);
  std::filesystem::remove(garbage);
  // Magenta is the placeholder colour. The columns are the middles of the 40 wide items: 10 + 20,
  // 60 + 20 and 110 + 20.
  for (int x : {30, 80, 130}) EXPECT_EQ(image.at(x, 30), 0xff00ffffu) << x;
  ASSERT_EQ(log_.lines().size(), 3u) << "one line per sprite, however many frames draw it";
  // Vector pictures are rasterised ahead of the draw, so the lines come in no set order.
  EXPECT_THAT(log_.lines(), Contains(AllOf(HasSubstr("missing frog"), HasSubstr("/nonexistent/frog.png"))));
  EXPECT_THAT(log_.lines(), Contains(AllOf(HasSubstr("missing sun"), HasSubstr("/nonexistent/sun.svg"))));
  EXPECT_THAT(log_.lines(), Contains(HasSubstr(garbage.string())));
}

TEST_F(DrawListRendererTest, SavedPngReadsBackAsDrawn) {
  // The smoothed text gives many in-between values, so the exact comparison below would show any
  // loss or swapped channel in the file.
  drawn(listOf({RectItem{{0, 0, 160, 90}, Color{0.2f, 0.4f, 0.6f, 1}}, textItem("PNG", 24, {0, 0, 320, 180})}));
  const auto path = (std::filesystem::temp_directory_path() / "slot-frame-test.png").string();
  ASSERT_TRUE(renderer_.savePng(path));
  const auto read = readPng(path);
  // Removed before the ASSERT, which would leave the test early and the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pixels, renderer_.image().pixels);

  // The folder does not exist, so the write fails: the caller gets false and the path goes to the
  // log as its last line.
  EXPECT_FALSE(renderer_.savePng("/nonexistent/dir/frame.png"));
  EXPECT_THAT(log_.lines().back(), HasSubstr("/nonexistent/dir/frame.png"));
}

}  // namespace
}  // namespace platform::headless
