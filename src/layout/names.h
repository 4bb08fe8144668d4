#pragma once
// The names that the layouts, the components and the tests share: a renamed
// screen or object breaks the build instead of a look-up at run time.

#include <string_view>

namespace layout::names {

// Screens, loaded by name.
inline constexpr std::string_view kStartup = "Startup";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kGameplay = "Gameplay";
inline constexpr std::string_view kAbout = "About";
inline constexpr std::string_view kStore = "Store";
inline constexpr std::string_view kPrizeList = "Prize List";

// Objects looked up by name.
inline constexpr std::string_view kController = "m";     // GameManager, kept across loads
inline constexpr std::string_view kManager = "Manager";  // Manager and gManager on the machine screen

// Every screen: a root canvas, and under it the group fitted to the window.
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kFit = "Fit";

}  // namespace layout::names
