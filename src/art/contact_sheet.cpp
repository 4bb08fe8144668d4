/*
 * Walks the catalogue and packs sprites left to right into rows, growing the layout as it goes.
 * Sprites held by arrays are collected first so the loose ones can be told apart; the packer must
 * be finished last, as that sets the height.
 */
#include "art/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace art {
namespace {

class RowPacker {
 public:
  RowPacker(SheetLayout& sheet, SheetStyle style) : sheet_(sheet), style_(style), x_(style.gap), y_(style.gap) {}

  void place(platform::SpriteRef sprite, std::string text) {
    const float w = sprite->width;
    const float h = sprite->height;
    const float cellWidth = std::max({w, style_.minCellWidth, static_cast<float>(text.size()) * style_.labelCharWidth});
    // An empty row accepts a sprite of any width; a 500 wide one with gap 10 then widens a 400
    // sheet to 520, and later rows use that width.
    if (x_ > style_.gap && x_ + cellWidth + style_.gap > sheet_.width) newRow();
    SheetCell cell{.sprite = std::move(sprite),
                   .picture = {x_, y_, w, h},
                   .label = {x_, y_ + h, cellWidth, style_.labelHeight},
                   .text = std::move(text)};
    x_ += cellWidth + style_.gap;
    rowHeight_ = std::max(rowHeight_, h + style_.labelHeight);
    sheet_.width = std::max(sheet_.width, x_);
    sheet_.cells.push_back(std::move(cell));
  }

  // Does nothing on an empty row, so repeated calls leave no blank band.
  void newRow() {
    if (x_ <= style_.gap) return;
    y_ += rowHeight_ + style_.gap;
    x_ = style_.gap;
    rowHeight_ = 0;
  }

  void finish() {
    newRow();
    sheet_.height = y_;
  }

 private:
  SheetLayout& sheet_;
  SheetStyle style_;
  float x_;
  float y_;
  float rowHeight_ = 0;
};

}  // namespace

SheetLayout layoutContactSheet(const SpriteCatalogue& catalogue, float sheetWidth, SheetStyle style) {
  SheetLayout sheet;
  sheet.width = sheetWidth;
  RowPacker packer(sheet, style);

  std::unordered_set<const platform::Sprite*> inArrays;
  for (const auto& array : catalogue.arrays()) {
    for (const auto& sprite : array.sprites) inArrays.insert(sprite.get());
  }
  for (const auto& sprite : catalogue.all()) {
    if (!inArrays.contains(sprite.get())) packer.place(sprite, sprite->name);
  }
  for (const auto& array : catalogue.arrays()) {
    packer.newRow();
    for (std::size_t i = 0; i < array.sprites.size(); ++i) {
      // Empty slots are skipped but still counted, so labels keep the array's real index.
      if (array.sprites[i]) packer.place(array.sprites[i], fmt::format("{}[{}]", array.name, i));
    }
  }
  packer.finish();
  return sheet;
}

}  // namespace art
