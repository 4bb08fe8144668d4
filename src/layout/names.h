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
inline constexpr std::string_view kBackdrop = "Backdrop";  // beside Fit: covers the window behind it

// Menu screens' controls and plates, below Canvas/Fit.
inline constexpr std::string_view kBackButton = "Back";
inline constexpr std::string_view kCreditPlate = "CreditPlate";
inline constexpr std::string_view kPlayButton = "Play";
inline constexpr std::string_view kAboutButton = "About";
inline constexpr std::string_view kStoreButton = "Store";
inline constexpr std::string_view kMoreGamesButton = "MoreGames";
inline constexpr std::string_view kFollowUsButton = "FollowUs";
inline constexpr std::string_view kSoundButton = "Sound";
inline constexpr std::string_view kDailyRewardButton = "DailyReward";
inline constexpr std::string_view kWatchVideoButton = "WatchVideo";
inline constexpr std::string_view kCreditPackButton = "Pack";  // Pack1 .. Pack5
inline constexpr std::string_view kPrizePages = "Pages";       // one child per page of the prize list
inline constexpr std::string_view kPageNumber = "PageNumber";
// A control's face text, below the control.
inline constexpr std::string_view kCaption = "Caption";

}  // namespace layout::names
