/*
 * Builds an ordered list of folders and takes the first that holds both font files, so regular and
 * bold come from the same place. The environment and the program's location are read only in
 * gameFontFiles(); the other two functions work from their arguments.
 */
#include "platform/sdl/font_files.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/sdl/binary_folder.h"

namespace platform::sdl {
namespace {

constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";
// Debian and Ubuntu keep DejaVu in the first, Fedora and Arch in the others.
constexpr std::string_view kDejaVuFolders[] = {"fonts/truetype/dejavu/", "fonts/dejavu/", "fonts/TTF/"};
constexpr std::string_view kRegular = "DejaVuSans.ttf";
constexpr std::string_view kBold = "DejaVuSans-Bold.ttf";

}  // namespace

std::vector<std::string> fontFolders(const std::string& binaryFolder, const char* xdgDataDirs) {
  std::vector<std::string> folders{binaryFolder + "fonts/"};
  const std::string_view dataDirs = xdgDataDirs != nullptr && *xdgDataDirs != '\0' ? xdgDataDirs : kDefaultDataDirs;
  std::size_t start = 0;
  while (start <= dataDirs.size()) {
    // A missing colon gives npos, which the min turns into the end of the string. For "/a:/b" the
    // entries end at 2 and 5; `start` then becomes 6, past the size of 5, and the loop stops.
    const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
    std::string dir(dataDirs.substr(start, end - start));
    start = end + 1;
    if (dir.empty() || dir.front() != '/') continue;
    if (dir.back() != '/') dir += '/';
    for (const std::string_view sub : kDejaVuFolders) folders.push_back(dir + std::string(sub));
  }
  return folders;
}

FontFiles findFontFiles(const std::vector<std::string>& folders) {
  std::error_code error;
  for (const std::string& folder : folders) {
    // Both begin as the folder and get the file name appended directly, so the folder must end in
    // '/'.
    FontFiles files{folder, folder};
    files.regular += kRegular;
    files.bold += kBold;
    // The overload taking `error` does not throw on a file system error, so an unreadable folder
    // is passed over like one without the fonts.
    if (std::filesystem::is_regular_file(files.regular, error) && std::filesystem::is_regular_file(files.bold, error))
      return files;
  }
  throw FontError(fmt::format("cannot find {} and {} in {} (install the DejaVu fonts, fonts-dejavu-core on Debian)",
                              kRegular, kBold, fmt::join(folders, ", ")));
}

FontFiles gameFontFiles() { return findFontFiles(fontFolders(binaryFolder(), SDL_getenv("XDG_DATA_DIRS"))); }

}  // namespace platform::sdl
