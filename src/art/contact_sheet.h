#pragma once
// Lays every sprite of the catalogue out at its natural size in rows, each with a
// label under it, so the whole art set can be reviewed on one picture.

#include <string>
#include <vector>

#include "art/sprite_catalogue.h"

namespace art {

struct SheetRect {
  float x = 0;  // top left, sheet pixels, y down
  float y = 0;
  float width = 0;
  float height = 0;
};

struct SheetCell {
  platform::SpriteRef sprite;
  SheetRect picture;  // the sprite at its natural size
  SheetRect label;    // the strip under it
  std::string text;   // sprite name, or "ArrayName[i]" for an array entry
};

struct SheetLayout {
  float width = 0;
  float height = 0;
  std::vector<SheetCell> cells;
};

struct SheetStyle {
  float gap = 10;
  float labelHeight = 14;
  float minCellWidth = 64;   // room for the label under small sprites
  float labelCharWidth = 6;  // label font's average advance, so labels never run into each other
};

// Single sprites first (those not also held by an array), then each array starting on a
// new row. A sprite wider than the sheet gets a row of its own and widens the sheet.
SheetLayout layoutContactSheet(const SpriteCatalogue& catalogue, float sheetWidth, SheetStyle style = {});

}  // namespace art
