#include "art_tools.h"

#include <fmt/format.h>

namespace slot_app {

int writeArtSheet(const std::string& pngPath) {
  fmt::print(stderr, "slot: --art-sheet is not available yet ({} not written)\n", pngPath);
  return 1;
}

int writeSoundSheet(const std::string& folder) {
  fmt::print(stderr, "slot: --sound-sheet is not available yet (nothing written to {})\n", folder);
  return 1;
}

}  // namespace slot_app
