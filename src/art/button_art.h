#pragma once
// Shared pieces of the drawn controls: colour families for the button templates and
// the pictograms (assets/ui/glyphs) that say what a control does without words.

#include <filesystem>
#include <string>
#include <string_view>

#include "art/palette.h"

namespace art {

// Light, mid and deep shade of one colour family. The templates in assets/ui are drawn
// in the magenta family and the leaves in assets/backgrounds in the green one; `tinted`
// swaps a family for another.
struct Tint {
  std::string_view light;
  std::string_view mid;
  std::string_view deep;
};

namespace tints {
inline constexpr Tint kMagenta{palette::kPink, palette::kMagenta, palette::kMagentaDeep};
inline constexpr Tint kTeal{palette::kTurquoise, palette::kTeal, palette::kTealDeep};
inline constexpr Tint kGreen{palette::kLeafLight, palette::kLeaf, palette::kJungleDeep};
inline constexpr Tint kPurple{palette::kLavender, palette::kPurple, palette::kPurpleDeep};
inline constexpr Tint kBlue{palette::kSky, palette::kBlue, palette::kBlueDeep};
inline constexpr Tint kOrange{palette::kTangerine, palette::kOrange, palette::kOrangeDeep};
inline constexpr Tint kRed{palette::kOrange, palette::kRed, palette::kRedDeep};
}  // namespace tints

// One drawn control: its sprite name, its pictogram and its colour family.
struct ButtonArt {
  std::string_view name;
  std::string_view glyph;
  Tint tint;
};

// Swaps the `from` family's three shades for `to`'s.
std::string tinted(std::string drawing, const Tint& to, const Tint& from = tints::kMagenta);

// Pictogram `name` (assets/ui/glyphs/<name>.svg, a 40 x 40 drawing) scaled to `size` with its
// top left at x, y; its gradient ids are scoped so several parts can share a document.
std::string glyph(const std::filesystem::path& assets, std::string_view name, double x, double y, double size);

// A template from assets/ui (its drawing only), ids scoped by `scope`.
std::string uiPart(const std::filesystem::path& assets, std::string_view file, std::string_view scope);

}  // namespace art
