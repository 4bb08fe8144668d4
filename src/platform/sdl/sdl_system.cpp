/*
 * Asks SDL, the environment and the file system about the device, keeping no state between calls.
 * Memory that SDL hands over is freed here once its text has been copied out. An empty string
 * means there is no answer. userCacheFolder() prefers the XDG places and otherwise falls back on a
 * folder inside userDataFolder().
 */
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform::sdl {
std::string twoLetterLanguage(std::string_view locale) {
  // Without a separator this is npos and substr() keeps the whole text: "pt_BR" is cut to "pt",
  // while "por" stays three letters long and is refused.
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view code = locale.substr(0, end);
  if (code.size() != 2 ||
      !std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
    return "";
  }
  std::string lower(code);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string preferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return "";
  std::string language;
  if (locales[0].language != nullptr) language = twoLetterLanguage(locales[0].language);
  SDL_free(locales);
  return language;
}

bool openWebLink(std::string_view url) {
  if (!isWebLink(url)) return false;
  // A string_view need not end in a zero byte, which SDL_OpenURL relies on.
  const std::string copy(url);
  return SDL_OpenURL(copy.c_str()) == 0;
}

namespace {

constexpr const char* kFolderName = "samba-selva";
constexpr const char* kOldFolderName = "slot";

// The user's cache folder of that name on Linux; "" elsewhere.
std::string xdgCacheFolder(const char* name) {
#ifdef __linux__
  const char* xdg = SDL_getenv("XDG_CACHE_HOME");
  // A relative or empty value is passed over, and HOME is tried next.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + name + "/";
  const char* home = SDL_getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/" + name + "/";
#endif
  return "";
}

}  // namespace

std::string userDataFolder() {
  char* path = SDL_GetPrefPath("", kFolderName);
  if (path == nullptr) return "";
  std::string folder = path;
  SDL_free(path);
  return folder;
}

std::string userCacheFolder() {
  if (std::string folder = xdgCacheFolder(kFolderName); !folder.empty()) return folder;
  const std::string data = userDataFolder();
  return data.empty() ? "" : data + "cache/";
}

std::string oldUserDataFolder(const std::string& dataFolder) {
  // SDL names the folder after the game alone (no organisation), so the old one is its sibling.
  const std::filesystem::path folder = std::filesystem::path(dataFolder).parent_path();
  // parent_path() only takes off the trailing slash, so ".../share/samba-selva/" has the file name
  // "samba-selva" here. A folder with another name, or an empty one, has no old sibling.
  if (folder.filename() != kFolderName) return "";
  return (folder.parent_path() / kOldFolderName).string() + "/";
}

std::string oldUserCacheFolder() { return xdgCacheFolder(kOldFolderName); }

bool hasGraphicsDevice(const std::string& devices) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(fs::path(devices) / "nvidia0", error)) return true;
  // A missing dri folder sets the error, which ends the loop before its first turn; a failing
  // increment ends it as well.
  for (fs::directory_iterator it(fs::path(devices) / "dri", error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

bool hasGraphicsDevice() {
#ifdef __linux__
  return hasGraphicsDevice("/dev");
#else
  return true;
#endif
}

}  // namespace platform::sdl
