#pragma once
// The sena lottery: numbered balls and the numbers of the card.

#include <filesystem>
#include <string>
#include <string_view>

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kSenaBalls = 90;
inline constexpr int kSenaCardNumbers = 70;

// The ball drawing coloured for ball n's band of ten (its number is a caption).
std::string senaBallDrawing(int n, std::string_view drawnBall);

// "SenaBall_Images": ball n at index n - 1 (sprites "SenaBall<n>", 40 x 40, colour band by tens).
// "SenaScoreBoard_Images": per card number n, index 3n - 3 uncovered ("SenaCard<n>"),
// 3n - 2 covered ("SenaCard<n>Covered"), 3n - 1 unused ("SenaCard<n>Unused"), 32 x 32.
void addSenaSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
