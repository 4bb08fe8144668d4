#pragma once
// What a screen builder draws and plays: the catalogues built once in main and
// kept alive for the whole run.

#include "art/sound_catalogue.h"
#include "art/sprite_catalogue.h"

namespace layout {

struct Assets {
  const art::SpriteCatalogue& sprites;
  const art::ClipCatalogue& clips;
};

}  // namespace layout
