/*
 * Lays out one small catalogue at two sheet widths and checks the cells that come back: their
 * order and labels, their sizes and positions, and how the sheet grows for a sprite that does not
 * fit. The fixture refills the catalogue before each test, so the cell indices are fixed: 0 and 1
 * are the loose sprites, 2 to 4 the first array, 5 the second.
 */
#include "art/contact_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "art/svg_compose.h"

namespace art {
namespace {

platform::SpriteRef shared(const std::string& name, float w, float h) {
  return std::make_shared<const platform::Sprite>(svg::sprite(name, w, h, ""));
}

// Rectangles that only share an edge do not overlap: x ranges 0 to 10 and 10 to 20 fail on 10 <
// 10.
bool overlaps(const SheetRect& a, const SheetRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ContactSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    catalogue_.add(svg::sprite("Wide", 500, 100, ""));
    catalogue_.add(svg::sprite("Small", 40, 40, ""));
    // This reference also goes into "Balls", so the sprite is both added by itself and an array
    // entry; it must show up only as "Balls[1]".
    inArray_ = catalogue_.add(svg::sprite("AlsoInArray", 30, 30, ""));
    catalogue_.addArray("Balls", {shared("Ball1", 50, 50), inArray_, shared("Ball3", 50, 50)});
    catalogue_.addArray("Lamps", {shared("Lamp", 20, 60)});
  }
  SpriteCatalogue catalogue_;
  platform::SpriteRef inArray_;
};

TEST_F(ContactSheetTest, EverySpriteAppearsOnceWithItsLabel) {
  const auto sheet = layoutContactSheet(catalogue_, 600);
  std::vector<std::string> labels;
  for (const auto& cell : sheet.cells) labels.push_back(cell.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Wide", "Small", "Balls[0]", "Balls[1]", "Balls[2]", "Lamps[0]"}));
  EXPECT_EQ(sheet.cells[3].sprite, inArray_);
}

TEST_F(ContactSheetTest, CellsKeepNaturalSizeInsideTheSheetWithoutOverlapping) {
  const SheetStyle style;
  const auto sheet = layoutContactSheet(catalogue_, 600, style);
  for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
    const auto& cell = sheet.cells[i];
    EXPECT_EQ(cell.picture.width, cell.sprite->width);
    EXPECT_EQ(cell.picture.height, cell.sprite->height);
    EXPECT_EQ(cell.label.y, cell.picture.y + cell.picture.height);
    EXPECT_LE(cell.label.x + cell.label.width, sheet.width);
    // A label can need more room than its picture: "Balls[0]" has 8 characters, so its box must be
    // at least 8 times labelCharWidth.
    EXPECT_GE(cell.label.width, static_cast<float>(cell.text.size()) * style.labelCharWidth) << cell.text;
    EXPECT_LE(cell.label.y + cell.label.height, sheet.height);
    for (std::size_t j = i + 1; j < sheet.cells.size(); ++j) {
      EXPECT_FALSE(overlaps(cell.picture, sheet.cells[j].picture)) << cell.text << " / " << sheet.cells[j].text;
      EXPECT_FALSE(overlaps(cell.label, sheet.cells[j].picture)) << cell.text << " / " << sheet.cells[j].text;
      EXPECT_FALSE(overlaps(cell.label, sheet.cells[j].label)) << cell.text << " / " << sheet.cells[j].text;
    }
  }
  // Each array starts a row of its own.
  EXPECT_GT(sheet.cells[2].picture.y, sheet.cells[1].picture.y);
  EXPECT_GT(sheet.cells[5].picture.y, sheet.cells[4].picture.y);
}

TEST_F(ContactSheetTest, ASpriteWiderThanTheSheetWidensItOnARowOfItsOwn) {
  const auto sheet = layoutContactSheet(catalogue_, 300);
  // "Wide" is 500 across on a sheet asked to be 300, so the result has to hold the sprite and at
  // least one gap.
  EXPECT_GE(sheet.width, 500 + SheetStyle{}.gap);
  EXPECT_GT(sheet.cells[1].picture.y, sheet.cells[0].picture.y);
}

}  // namespace
}  // namespace art
