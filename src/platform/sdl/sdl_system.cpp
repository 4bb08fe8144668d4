#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::sdl {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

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

bool isWebLink(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
  return clean && !rest.empty() && rest.front() != '/';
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
