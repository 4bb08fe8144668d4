/*
 * Wraps SVG fragments in transformed groups, loads asset bodies and builds captions whose colour
 * strings are parsed into packed integers. Malformed colours and unusable drawings surface as
 * exceptions, so callers get no partial result.
 */
#include "art/drawing.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "art/svg_compose.h"

namespace art::drawing {

std::string group(std::string_view drawing, std::string_view transform, double opacity) {
  if (opacity >= 1.0) return fmt::format(R"~(<g transform="{}">{}</g>)~", transform, drawing);
  return fmt::format(R"~(<g transform="{}" opacity="{:.3g}">{}</g>)~", transform, opacity, drawing);
}

// Reading stays outside the try, so only a failure to extract the body gets the path put in front
// of its message here.
std::string assetBody(const std::filesystem::path& assets, std::string_view relative) {
  const auto text = svg::readAsset(assets, relative);
  try {
    return svg::body(text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(fmt::format("{}: {}", (assets / relative).string(), e.what()));
  }
}

std::uint32_t rgba(std::string_view hex, std::uint8_t alpha) {
  std::uint32_t rgb = 0;
  if (hex.size() != 7 || hex[0] != '#') throw std::invalid_argument(fmt::format("not a #rrggbb colour: {}", hex));
  const auto [end, error] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), rgb, 16);
  // from_chars stops at the first character that is not a hex digit, so "#12g456" parses as 0x12
  // and is caught by the end check.
  if (error != std::errc{} || end != hex.data() + hex.size()) {
    throw std::invalid_argument(fmt::format("not a #rrggbb colour: {}", hex));
  }
  // "#ff8000" with alpha 0xff becomes 0xff8000ff.
  return rgb << 8 | alpha;
}

platform::SpriteCaption caption(std::string text, float size, std::string_view fill, std::string_view outline,
                                float outlineWidth, float x, float y) {
  platform::SpriteCaption c;
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.size = size;
  c.rgba = rgba(fill);
  c.outlineRgba = rgba(outline);
  c.outline = outlineWidth;
  return c;
}

}  // namespace art::drawing
