#pragma once
// Where the game finds DejaVu Sans: beside the program in a build tree, else in the
// system's data folders, where an installed game relies on the distribution's fonts.

#include <string>
#include <vector>

#include "platform/sdl/font_set.h"

namespace platform::sdl {

// `binaryFolder`'s "fonts" folder, then the DejaVu folders of each data folder in
// `xdgDataDirs` (colon-separated; relative entries ignored), or of /usr/local/share and
// /usr/share when it is null or empty. Every folder ends in '/'.
std::vector<std::string> fontFolders(const std::string& binaryFolder, const char* xdgDataDirs);

// DejaVu Sans and its bold from the first folder holding both; throws FontError naming the folders tried.
FontFiles findFontFiles(const std::vector<std::string>& folders);

// The game's fonts, looked up from the running program and $XDG_DATA_DIRS.
FontFiles gameFontFiles();

}  // namespace platform::sdl
