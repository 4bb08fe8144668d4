#pragma once
// Breaking text into lines: at '\n', and at spaces to fit a width.
// Kept apart from SDL_ttf so the rules are tested with any measure.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

using MeasureText = std::function<float(std::string_view)>;

// maxWidth <= 0 breaks only at '\n'. A word wider than maxWidth gets a line of its own.
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureText& measure);

}  // namespace platform::sdl
