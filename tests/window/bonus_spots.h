#pragma once
// Where the window tests press on the bonus screens, in canvas points of a 16:9 window:
// the suns, a frog, the dice, and a spot on every bonus screen that is no control.

#include <string_view>
#include <vector>

#include "platform/vec2.h"

namespace window_test {

inline constexpr platform::Vec2 kDice{-270, 118};
inline constexpr platform::Vec2 kFrog{0, -30};
inline constexpr platform::Vec2 kNoControl{0, 205};

// The twelve suns, six by two, then the title: every press after the round hands back.
inline std::vector<platform::Vec2> sunClicks() {
  std::vector<platform::Vec2> clicks;
  for (int n = 0; n < 12; ++n)
    clicks.push_back({112.0f * (static_cast<float>(n % 6) - 2.5f), 86.0f - 112.0f * static_cast<float>(n / 6)});
  clicks.push_back(kNoControl);
  return clicks;
}

// The presses that play a round out and hand it back, taken in turn, over and over.
inline std::vector<platform::Vec2> roundClicks(std::string_view state) {
  if (state == "BONUS1") return sunClicks();
  if (state == "BONUS2" || state == "BONUS3") return {kFrog};
  if (state == "BONUS6") return {kDice};
  return {kNoControl};
}

}  // namespace window_test
