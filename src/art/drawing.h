#pragma once
// Building blocks the icon and bonus builders share on top of svg_compose:
// transformed groups, captions in palette colours, drawings read from assets/.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sprite.h"

namespace art::drawing {

// A drawing wrapped in a group with an SVG transform and a whole-group opacity.
std::string group(std::string_view drawing, std::string_view transform, double opacity = 1.0);

// The drawing of an asset file, without its <svg> wrapper; errors name the file.
std::string assetBody(const std::filesystem::path& assets, std::string_view relative);

// "#rrggbb" to 0xrrggbbaa; throws std::invalid_argument on anything else.
std::uint32_t rgba(std::string_view hex, std::uint8_t alpha = 0xff);

// A centred bold caption; `y` is a fraction of the height from the bottom edge.
platform::SpriteCaption caption(std::string text, float size, std::string_view fill, std::string_view outline,
                                float outlineWidth, float x = 0.5f, float y = 0.5f);

}  // namespace art::drawing
