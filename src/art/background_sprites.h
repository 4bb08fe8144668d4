#pragma once
// Full-screen backgrounds, drawn 1000 x 450 so wider screens never show an edge; what
// matters stays in the centre 800. Names: "SplashBackground", "MainMenuBackground",
// "GameplayBackground", "AboutBackground", "StoreBackground", "PrizeListBackground",
// "Bonus1Background" (sun pick), "Bonus2Background" (frog), "Bonus3BGSprite" (frog, second
// stage), "Bonus4Background" (jaguar), "Bonus5Background" (roulette), "Bonus6Background"
// (dice), "JackpotBackground", "SenaBackground". The machine's background in pieces, for
// the upright machine screen: "GameplayScenery" (without the cabinet), "ReelFrame" (the
// frame and reel glass, centred on the glass) and "SideBay" (a bay for the cat lamps or the sena card). "PrizeListBoard": the prize list's board upright, 450 x 800.

#include <filesystem>

#include "art/sprite_catalogue.h"

namespace art {

void addBackgroundSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets);

}  // namespace art
