#pragma once
// Small tools for composing hand-drawn SVG parts into sprites: read a part from
// assets/, take its drawing out of its <svg> wrapper, recolour it, place it.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sprite.h"

namespace art::svg {

// The whole file; throws std::runtime_error naming the file when it cannot be read.
std::string readAsset(const std::filesystem::path& assets, std::string_view relative);

// The drawing inside the outermost <svg> element; throws std::runtime_error when there is none.
std::string body(std::string_view document);

// Every occurrence of each `from` replaced by its `to` (colour swaps of a drawn part), in one pass.
using Swaps = std::vector<std::pair<std::string_view, std::string_view>>;
std::string recolour(std::string text, const Swaps& swaps);

// Gradient ids prefixed, so parts drawn with the same ids can share one document.
std::string scopeIds(std::string_view drawing, std::string_view prefix);

// A drawing moved to x, y, then turned by `degrees` (clockwise) and scaled about that point.
std::string placed(std::string_view drawing, double x, double y, double scale = 1.0, double degrees = 0.0);

// A standalone document whose view box is 0 0 width height.
std::string document(double width, double height, std::string_view drawing);

// A sprite drawn at its natural size, pivot in the centre.
platform::Sprite sprite(std::string name, double width, double height, std::string_view drawing);

}  // namespace art::svg
