#pragma once
// What the device tells the game and does for it: language, links, the data folder.

#include <string>
#include <string_view>

#include "platform/web_link.h"

namespace platform::sdl {

// "pt" from "pt", "PT", "pt_BR"...; "" for anything that is not a two-letter code.
std::string twoLetterLanguage(std::string_view locale);
// The first of the user's preferred languages (SDL_GetPreferredLocales), or "".
std::string preferredLanguage();

// Opens a web link in the system browser; false (and nothing opened) for anything else.
bool openWebLink(std::string_view url);

// The per-user folder for the saved game, created if missing; "" when the system has none.
std::string userDataFolder();

}  // namespace platform::sdl
