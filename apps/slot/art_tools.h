#pragma once
// The art engineers' tools behind `slot --art-sheet` and `slot --sound-sheet`.
// They run without a display and return the program's exit code.

#include <string>

namespace slot_app {

int writeArtSheet(const std::string& pngPath);
int writeSoundSheet(const std::string& folder);

}  // namespace slot_app
