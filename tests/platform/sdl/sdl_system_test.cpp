/*
 * Checks the SDL platform helpers by running tables of inputs against expected results: the
 * language taken from a locale, links that may open, sprite raster sizes, cache and data folders,
 * and the presence of a GPU. The helpers answer from the process environment and the disk as well
 * as from their arguments, so a test sets the variables or creates the files before it calls them.
 * Loops stream the input into the check, so a failure names its case.
 */
#include "platform/sdl/sdl_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sprite_cache.h"

namespace platform::sdl {
namespace {

TEST(TwoLetterLanguage, TakesTheLanguageOfALocale) {
  // Region, encoding and modifier are dropped and letters lowered, so "pt_BR" gives "pt". A name
  // that does not start with exactly two letters gives an empty string: "C", "ast" and "e1" alike.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pt", "pt"}, {"PT", "pt"},  {"pt_BR", "pt"}, {"es-ES", "es"}, {"ca_ES.UTF-8", "ca"}, {"fr@euro", "fr"}, {"", ""},
      {"C", ""},    {"POSIX", ""}, {"ast", ""},     {"e1", ""},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(twoLetterLanguage(locale), language) << locale;
}

TEST(PreferredLanguage, ComesFromTheUsersLocale) {
  const char* saved = std::getenv("LANG");
  // Copied at once, because a later setenv or unsetenv may invalidate the pointer getenv returned.
  const std::string savedLang = saved ? saved : "";
  const char* savedLanguage = std::getenv("LANGUAGE");
  const std::string savedLanguageList = savedLanguage ? savedLanguage : "";
  // LANGUAGE can outrank LANG in a user's own environment, so it is removed while LANG is varied.
  unsetenv("LANGUAGE");
  for (const auto& [lang, language] : std::vector<std::pair<std::string, std::string>>{
           {"pt_BR.UTF-8", "pt"}, {"ca_ES.UTF-8", "ca"}, {"C", ""}, {"POSIX", ""}}) {
    setenv("LANG", lang.c_str(), 1);
    EXPECT_EQ(preferredLanguage(), language) << lang;
  }
  // The old pointer is tested for null and not read. A variable that was unset is unset again,
  // which is not the same as set to empty.
  saved ? setenv("LANG", savedLang.c_str(), 1) : unsetenv("LANG");
  if (savedLanguage) setenv("LANGUAGE", savedLanguageList.c_str(), 1);
}

TEST(IsWebLink, OpensOnlyWebAddresses) {
  // The scheme matches in either case, a host must follow the slashes, and a space or newline
  // rejects the whole address.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.org/games", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(isWebLink(url), ok) << url;
}

TEST(RasterSize, CoversTheDrawnSizeWithFewDistinctSizes) {
  for (float drawn = 0.5f; drawn < 3000; drawn *= 1.01f) {
    const int size = rasterSize(drawn);
    EXPECT_GE(size, drawn);
    // The bound starts from the rounded-up size because results are whole: 0.5 allows at most
    // 1.07, so its only valid result is 1.
    EXPECT_LE(size, std::ceil(drawn) * 1.07f) << drawn;
  }
  // A sprite growing smoothly from 100 to 200 pixels is rasterised only a few dozen times.
  std::set<int> sizes;
  for (float drawn = 100; drawn <= 200; drawn += 0.25f) sizes.insert(rasterSize(drawn));
  EXPECT_LT(sizes.size(), 60u);
  EXPECT_EQ(rasterSize(64), 64);
}

TEST(RasterSize, ExactIsTheWholePixelsTheSoftwareRendererDraws) {
  // Exact cuts the fraction off, 17.9 to 17, but stays between 1 and 4096.
  for (const auto& [drawn, size] : std::vector<std::pair<float, int>>{{17.9f, 17}, {64, 64}, {0.4f, 1}, {9000, 4096}})
    EXPECT_EQ(rasterSize(drawn, RasterSizing::Exact), size) << drawn;
}

#ifdef __linux__
TEST(UserCacheFolder, FollowsXdgCacheHomeWhenItIsAbsoluteElseHome) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"/var/cache/me", "/var/cache/me/samba-selva/"},
      {"relative/cache", "/home/player/.cache/samba-selva/"},
      {nullptr, "/home/player/.cache/samba-selva/"},
  };
  setenv("HOME", "/home/player", 1);
  for (const auto& [xdg, folder] : cases) {
    if (xdg != nullptr) {
      setenv("XDG_CACHE_HOME", xdg, 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    EXPECT_EQ(userCacheFolder(), folder) << (xdg != nullptr ? xdg : "unset");
    // The same folder under the game's old name, to move from once.
    EXPECT_EQ(oldUserCacheFolder(), folder.substr(0, folder.size() - std::string("samba-selva/").size()) + "slot/");
  }
}
#endif

TEST(UserDataFolder, TheOldOneIsTheSiblingOfTheGamesOwnName) {
  EXPECT_EQ(oldUserDataFolder("/home/player/.local/share/samba-selva/"), "/home/player/.local/share/slot/");
  EXPECT_EQ(oldUserDataFolder("C:/Users/p/AppData/Roaming/samba-selva/"), "C:/Users/p/AppData/Roaming/slot/");
  EXPECT_EQ(oldUserDataFolder("/somewhere/else/"), "") << "a folder not of the game's name has no old one";
}

TEST(GraphicsDevice, ARenderNodeOrAnNvidiaDeviceIsAGpu) {
  const auto devices = std::filesystem::temp_directory_path() / "slot-devices-test";
  const std::vector<std::pair<std::vector<std::string>, bool>> cases{
      {{}, false},
      {{"dri/card0"}, false},
      {{"dri/card0", "dri/renderD128"}, true},
      {{"nvidia0"}, true},
  };
  for (const auto& [files, gpu] : cases) {
    // Each case starts from an empty tree, or the render node of one case would still be there in
    // the next.
    std::filesystem::remove_all(devices);
    std::filesystem::create_directories(devices / "dri");
    for (const std::string& file : files) std::ofstream(devices / file) << "";
    EXPECT_EQ(hasGraphicsDevice(devices.string()), gpu) << files.size() << " files";
  }
  std::filesystem::remove_all(devices);
  EXPECT_FALSE(hasGraphicsDevice(devices.string())) << "no such folder";
}

}  // namespace
}  // namespace platform::sdl
