#pragma once
// The tools behind `slot --art-sheet` and `slot --sound-sheet`: they run without a
// display and return the program's exit code.

#include <filesystem>
#include <string>

namespace slot_app {

// The drawings: copied beside the program in a build tree, under share/samba-selva once installed.
std::filesystem::path assetsFolder();

int writeArtSheet(const std::string& pngPath);
int writeSoundSheet(const std::string& folder);

}  // namespace slot_app
