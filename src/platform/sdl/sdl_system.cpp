#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::sdl {
std::string twoLetterLanguage(std::string_view locale) {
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
  const std::string copy(url);
  return SDL_OpenURL(copy.c_str()) == 0;
}

std::string userDataFolder() {
  char* path = SDL_GetPrefPath("", "slot");
  if (path == nullptr) return "";
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace platform::sdl
