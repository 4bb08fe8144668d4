#pragma once
// What the device tells the game and does for it: language, links, the data folder, its GPU.

#include <string>
#include <string_view>

#include "platform/services/web_link.h"

namespace platform::sdl {

// "pt" from "pt", "PT", "pt_BR"...; "" for anything that is not a two-letter code.
std::string twoLetterLanguage(std::string_view locale);
// The first of the user's preferred languages (SDL_GetPreferredLocales), or "".
std::string preferredLanguage();

// Opens a web link in the system browser; false (and nothing opened) for anything else.
bool openWebLink(std::string_view url);

// The per-user folder for the saved game, samba-selva, created if missing; "" when the system
// has none.
std::string userDataFolder();
// The per-user folder for files the game can make again (on Linux under XDG_CACHE_HOME or
// ~/.cache), ending in '/'; not created here. "" when the system has none.
std::string userCacheFolder();
// The same two folders under the game's old name, slot, to move to the new ones
// (platform/services/renamed_folder.h). "" where there is none of its own: a cache kept in
// the data folder moves with it.
std::string oldUserDataFolder(const std::string& dataFolder);
std::string oldUserCacheFolder();

// False where the system plainly has no GPU (Linux without a render node), so GL would be a
// software rasteriser. Asking GL itself would load that rasteriser, which takes a while.
bool hasGraphicsDevice();
// The same answer for a folder standing in for /dev.
bool hasGraphicsDevice(const std::string& devices);

}  // namespace platform::sdl
