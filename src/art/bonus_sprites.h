#pragma once
// The art of the bonus rounds and award screens; the backgrounds are the screens' art.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

inline constexpr int kRouletteFaces = 24;
inline constexpr int kRouletteSpinFrames = 6;
inline constexpr int kDiceRollFrames = 4;
inline constexpr int kJaguarRunFrames = 4;

// All of the below.
void addBonusSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

// "SunClosed", "SunGood", "SunBad" (88 x 88), and the opening frames "SunGoodFrames",
// "SunBadFrames" that end on the good or bad sun.
void addSunSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);
// "Frog" (110 x 96), its breathing-and-blinking "FrogIdle" frames, "FrogJump" frames
// (110 x 130), "LilyPad", and the value images
// "bonus2Imgages" (50, 75, 100, 150, next stage) and "bonus3Images" (150 ... 1000), 72 x 72.
void addFrogSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);
// "JaguarRun" frames (180 x 100, running left) and the digit stones "numbers" (48 x 60).
void addJaguarSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);
// "RouletteSpin" frames and "RouletteFaces" (entry m - 1 stopped on multiplier m), 220 x 220.
void addRouletteSprites(SpriteCatalogue& catalogue);
// "DiceRoll" frames and "faces" (entry f - 1 shows f pips), 80 x 80.
void addDiceSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);
// "BonusPrizePlate", "BonusTitlePlate", "JackpotAward", "SenaAward".
void addBonusPlates(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
