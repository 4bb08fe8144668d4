// icon_png IN.svg SIZE OUT.png: the game's icon rasterised at one size, for the desktop's icon theme.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png IN.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::stoi(argv[2]);
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in != nullptr ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in != nullptr) SDL_RWclose(in);
  if (picture == nullptr || IMG_SavePNG(picture, argv[3]) != 0) {
    std::fprintf(stderr, "icon_png: %s at %d px not written to %s: %s\n", argv[1], size, argv[3], SDL_GetError());
    SDL_FreeSurface(picture);
    return 1;
  }
  SDL_FreeSurface(picture);
  return 0;
}
