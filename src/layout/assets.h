#pragma once
// What a screen builder draws and plays: the catalogues built once in main and
// kept alive for the whole run.

#include "art/sprite_catalogue.h"
#include "layout/clip_loader.h"

namespace layout {

struct Assets {
  const art::SpriteCatalogue& sprites;
  const ClipLoader& clips;  // still being synthesised for a moment after launch
};

}  // namespace layout
