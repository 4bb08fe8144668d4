#pragma once
// The names of screens and objects that the layouts, the components and the tests share,
// in a header-only target below all of them: a renamed screen or object breaks the build
// instead of a look-up at run time.

#include <string_view>

namespace names {

// The last part of a path: the name its object is created with.
constexpr std::string_view leaf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
// A path without its last part: where its object hangs.
constexpr std::string_view parentPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// Screens, loaded by name.
inline constexpr std::string_view kStartup = "Startup";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kGameplay = "Gameplay";
inline constexpr std::string_view kAbout = "About";
inline constexpr std::string_view kStore = "Store";
inline constexpr std::string_view kPrizeList = "Prize List";
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kHistory = "History";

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
inline constexpr std::string_view kDownloadLogButton = "DownloadLog";  // About, where the platform offers it
inline constexpr std::string_view kStoreButton = "Store";
inline constexpr std::string_view kMoreGamesButton = "MoreGames";
inline constexpr std::string_view kFollowUsButton = "FollowUs";
inline constexpr std::string_view kDailyRewardButton = "DailyReward";
inline constexpr std::string_view kWatchVideoButton = "WatchVideo";
inline constexpr std::string_view kCreditPackButton = "Pack";  // Pack1 .. Pack5
inline constexpr std::string_view kPrizePages = "Pages";       // one child per page of the prize list
inline constexpr std::string_view kPageNumber = "PageNumber";
inline constexpr std::string_view kSettingsButton = "Settings";  // the gear, on the main menu
inline constexpr std::string_view kQuitButton = "Quit";  // the main menu's, where the platform offers one
// A control's face text, or a plate's caption, below the control or plate.
inline constexpr std::string_view kCaption = "Caption";
// The prize list's page controls, and its page of what the machine returns (below Pages).
inline constexpr std::string_view kPreviousPageButton = "PreviousPage";
inline constexpr std::string_view kNextPageButton = "NextPage";
inline constexpr std::string_view kReturnPage = "Return";

// The machine screen ("Gameplay"), as paths from its canvas.
namespace gameplay {
inline constexpr std::string_view kFit = "Canvas/Fit";
inline constexpr std::string_view kBackground = "Canvas/Fit/Background";
inline constexpr std::string_view kCells = "Canvas/Fit/Reels";            // ImageParent: "0".."14"
inline constexpr std::string_view kRunningReels = "Canvas/Fit/Running";   // BackReels: "0".."4"
inline constexpr std::string_view kSuspense = "Canvas/Fit/Suspense";      // a glowing frame a reel: "0".."4"
inline constexpr std::string_view kWinCaption = "Canvas/Fit/WinCaption";  // the winning line told: "Plate/Text"
inline constexpr std::string_view kLines = "Canvas/Fit/Lines";            // LineParent: "0".."24"
inline constexpr std::string_view kLeafs = "Canvas/Fit/Leafs";            // LeafParent: "0".."24"
inline constexpr std::string_view kBetObjects = "Canvas/Fit/BetObjects";
inline constexpr std::string_view kSpin = "Canvas/Fit/BetObjects/Spin";
inline constexpr std::string_view kLineButton = "Canvas/Fit/BetObjects/Lines";
inline constexpr std::string_view kBetButton = "Canvas/Fit/BetObjects/Bet";
inline constexpr std::string_view kMaxBet = "Canvas/Fit/BetObjects/MaxBet";
inline constexpr std::string_view kBack = "Canvas/Fit/BetObjects/Back";
inline constexpr std::string_view kPrizeListButton = "Canvas/Fit/BetObjects/PrizeList";
inline constexpr std::string_view kCredit = "Canvas/Fit/CreditPlate/Value";
inline constexpr std::string_view kPaid = "Canvas/Fit/PaidPlate/Value";
inline constexpr std::string_view kPrize = "Canvas/Fit/PrizePlate/Value";
inline constexpr std::string_view kLinesText = "Canvas/Fit/LinesPlate/Value";
inline constexpr std::string_view kBetText = "Canvas/Fit/BetPlate/Value";
inline constexpr std::string_view kStakeText = "Canvas/Fit/StakePlate/Value";
inline constexpr std::string_view kBetMultiplier = "Canvas/Fit/BetObjects/Bet/Multiplier";
inline constexpr std::string_view kJackpots[3] = {"Canvas/Fit/Jackpot1/Value", "Canvas/Fit/Jackpot2/Value",
                                                  "Canvas/Fit/Jackpot3/Value"};
inline constexpr std::string_view kSenaPrize = "Canvas/Fit/Sena/Prize";
inline constexpr std::string_view kSenaBall = "Canvas/Fit/Sena/Ball";       // first child: the ball image
inline constexpr std::string_view kSenaValues = "Canvas/Fit/Sena/Numbers";  // children "0".."5"
inline constexpr std::string_view kBadLuck = "Canvas/Fit/BadLuck";          // "Cat0".."Cat6", each with "Number"
inline constexpr std::string_view kBadLuckPrizes[3] = {
    "Canvas/Fit/BadLuck/Prize0/Value", "Canvas/Fit/BadLuck/Prize1/Value", "Canvas/Fit/BadLuck/Prize2/Value"};
// Beside each prize, the losing streak it pays for.
inline constexpr std::string_view kBadLuckStreaks[3] = {"Canvas/Fit/BadLuck/Tier0", "Canvas/Fit/BadLuck/Tier1",
                                                        "Canvas/Fit/BadLuck/Tier2"};
inline constexpr std::string_view kBlackCatWin = "Canvas/Fit/BlackCatWin";
inline constexpr std::string_view kSettingsButton = "Canvas/Fit/BetObjects/Settings";
inline constexpr std::string_view kSpeedToggle = "Canvas/Fit/BetObjects/Speed";
inline constexpr std::string_view kAutoplay = "Canvas/Fit/BetObjects/Autoplay";
inline constexpr std::string_view kAutoplayCount = "Canvas/Fit/BetObjects/Spin/AutoplayCount";
inline constexpr std::string_view kAutoplayNotice = "Canvas/Fit/AutoplayNotice/Text";
// The session plate: a control that shows and hides the figures on its board, with the
// controls so that it goes with them while a bonus round is up.
inline constexpr std::string_view kSessionPlate = "Canvas/Fit/BetObjects/Session";
inline constexpr std::string_view kSessionBoard = "Canvas/Fit/BetObjects/Session/Board";
inline constexpr std::string_view kSessionPlayed = "Canvas/Fit/BetObjects/Session/Board/Played";
inline constexpr std::string_view kSessionSpins = "Canvas/Fit/BetObjects/Session/Board/Spins";
inline constexpr std::string_view kSessionNet = "Canvas/Fit/BetObjects/Session/Board/Net";
inline constexpr std::string_view kHistoryButton = "Canvas/Fit/BetObjects/History";
// The cabinet's pieces, drawn apart on an upright window only.
inline constexpr std::string_view kReelFrame = "Canvas/Fit/ReelFrame";
inline constexpr std::string_view kBadLuckBay = "Canvas/Fit/BadLuckBay";
inline constexpr std::string_view kSenaBay = "Canvas/Fit/SenaBay";
inline constexpr std::string_view kUprightCabinet[] = {kReelFrame, kBadLuckBay, kSenaBay};
}  // namespace gameplay

// The settings screen, below Canvas/Fit: a row each, with its control ("Choose"), or
// "Down" and "Up" either side of its value ("Value").
namespace settings {
inline constexpr std::string_view kChoose = "Choose";
inline constexpr std::string_view kValue = "Value";
inline constexpr std::string_view kDown = "Down";
inline constexpr std::string_view kUp = "Up";
inline constexpr std::string_view kHistoryButton = "History";
}  // namespace settings

// The main menu's "Quit?" dialog, as paths from its root.
namespace quit {
inline constexpr std::string_view kDialog = "QuitDialog";
inline constexpr std::string_view kYes = "QuitDialog/Fit/Board/Yes";
inline constexpr std::string_view kNo = "QuitDialog/Fit/Board/No";
}  // namespace quit

// The reality check's dialog over the machine screen, as paths from its root.
namespace reality {
inline constexpr std::string_view kDialog = "RealityCheck";
inline constexpr std::string_view kPlayed = "RealityCheck/Fit/Board/Played";
inline constexpr std::string_view kNet = "RealityCheck/Fit/Board/Net";
inline constexpr std::string_view kKeepPlaying = "RealityCheck/Fit/Board/KeepPlaying";
inline constexpr std::string_view kStop = "RealityCheck/Fit/Board/Stop";
}  // namespace reality

// The pick bonus screens: their roots, and in their fitted group (kFit) the parents of
// what a player picks.
namespace pick {
inline constexpr std::string_view kSunScreen = "Bonus1";
inline constexpr std::string_view kSuns = "Suns";  // "1".."12"
inline constexpr std::string_view kFrogScreen = "Bonus2";
inline constexpr std::string_view kFrogs = "Panel";  // "1".."5"
}  // namespace pick

// The chance bonus screens, as paths from their roots.
namespace chance {
inline constexpr std::string_view kDiceScreen = "Bonus6";
inline constexpr std::string_view kDice = "Bonus6/Fit/Dice";  // the control that rolls it
}  // namespace chance

// The autoplay panel over the machine screen, as paths from its root.
namespace autoplay {
inline constexpr std::string_view kPanel = "AutoplayPanel";
inline constexpr std::string_view kSpins = "AutoplayPanel/Fit/Board/Spins";
inline constexpr std::string_view kLossLimit = "AutoplayPanel/Fit/Board/LossLimit";
inline constexpr std::string_view kWinLimit = "AutoplayPanel/Fit/Board/WinLimit";
inline constexpr std::string_view kFeatureStop = "AutoplayPanel/Fit/Board/FeatureStop";
inline constexpr std::string_view kStart = "AutoplayPanel/Fit/Board/Start";
inline constexpr std::string_view kClose = "AutoplayPanel/Fit/Board/Close";
inline constexpr std::string_view kHint = "AutoplayPanel/Fit/Board/Hint";
}  // namespace autoplay
// The "credit too low" dialog over the machine.
namespace low_credit {
inline constexpr std::string_view kDialog = "LowCredit";
inline constexpr std::string_view kMessage = "LowCredit/Fit/Board/Message";
inline constexpr std::string_view kLower = "LowCredit/Fit/Board/Lower";
inline constexpr std::string_view kStore = "LowCredit/Fit/Board/Store";
inline constexpr std::string_view kClose = "LowCredit/Fit/Board/Close";
}  // namespace low_credit
// The spin history ("History"), as paths from its canvas.
namespace history {
inline constexpr std::string_view kPrevious = "Canvas/Fit/Previous";
inline constexpr std::string_view kNext = "Canvas/Fit/Next";
inline constexpr std::string_view kRecall = "Canvas/Fit/Recall";
inline constexpr std::string_view kHeading = "Canvas/Fit/Heading";
inline constexpr std::string_view kFigures = "Canvas/Fit/Figures";
inline constexpr std::string_view kSteps = "Canvas/Fit/Steps";
inline constexpr std::string_view kGrid = "Canvas/Fit/Grid";  // "0".."14", each with "Win" and "Icon"; "Lines"
inline constexpr std::string_view kEmpty = "Canvas/Fit/Empty";
}  // namespace history

}  // namespace names
