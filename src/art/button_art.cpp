/*
 * Turns SVG files from the assets folder into fragments that can share one document: each is read,
 * stripped to its body and given prefixed ids, while recolouring swaps shades by role, light for
 * light.
 */
#include "art/button_art.h"

#include <fmt/format.h>

#include "art/svg_compose.h"

namespace art {

std::string tinted(std::string drawing, const Tint& to, const Tint& from) {
  return svg::recolour(std::move(drawing), {{from.light, to.light}, {from.mid, to.mid}, {from.deep, to.deep}});
}

std::string glyph(const std::filesystem::path& assets, std::string_view name, double x, double y, double size) {
  const auto drawing = svg::body(svg::readAsset(assets, fmt::format("ui/glyphs/{}.svg", name)));
  // A size of 30 gives a scale of 0.75.
  return svg::placed(svg::scopeIds(drawing, fmt::format("glyph-{}-", name)), x, y, size / 40.0);
}

std::string uiPart(const std::filesystem::path& assets, std::string_view file, std::string_view scope) {
  return svg::scopeIds(svg::body(svg::readAsset(assets, fmt::format("ui/{}", file))), scope);
}

}  // namespace art
