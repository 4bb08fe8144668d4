#pragma once
// The game's named colours, as SVG hex strings, so every drawing shares one
// rainforest-carnival look. Pick from here rather than inventing new hexes.

#include <string_view>

namespace art::palette {

// Outlines and shadows: a near-black green reads better on jungle greens than pure black.
inline constexpr std::string_view kInk = "#14201a";
inline constexpr std::string_view kShadow = "#0a120e";  // use with opacity for faked shadows

// Jungle greens and teals (backgrounds, leaves, frames).
inline constexpr std::string_view kJungleDeep = "#0b3d2e";
inline constexpr std::string_view kJungle = "#16664a";
inline constexpr std::string_view kLeaf = "#2f9e4f";
inline constexpr std::string_view kLeafLight = "#7bd35a";
inline constexpr std::string_view kTealDeep = "#0a4f5c";
inline constexpr std::string_view kTeal = "#138a8a";
inline constexpr std::string_view kTurquoise = "#2fd6c8";
inline constexpr std::string_view kTurquoiseLight = "#9ff5ea";

// Warm golds (frames, jackpot, highlights).
inline constexpr std::string_view kGoldDeep = "#a8660c";
inline constexpr std::string_view kGold = "#f2b01e";
inline constexpr std::string_view kGoldLight = "#ffe27a";
inline constexpr std::string_view kCream = "#fff4d6";

// Carnival accents.
inline constexpr std::string_view kMagentaDeep = "#7d0f5a";
inline constexpr std::string_view kMagenta = "#d81b87";
inline constexpr std::string_view kPink = "#ff7ac4";
inline constexpr std::string_view kOrangeDeep = "#b8410e";
inline constexpr std::string_view kOrange = "#f7761d";
inline constexpr std::string_view kTangerine = "#ffb347";
inline constexpr std::string_view kRedDeep = "#8e1220";
inline constexpr std::string_view kRed = "#e0312f";
inline constexpr std::string_view kPurpleDeep = "#3b1466";
inline constexpr std::string_view kPurple = "#7a3fc4";
inline constexpr std::string_view kLavender = "#c7a4ff";
inline constexpr std::string_view kBlueDeep = "#123a80";
inline constexpr std::string_view kBlue = "#2a7de1";
inline constexpr std::string_view kSky = "#8fd3ff";

// Neutrals.
inline constexpr std::string_view kWhite = "#ffffff";
inline constexpr std::string_view kBone = "#efe6cf";
inline constexpr std::string_view kStone = "#7d7a70";
inline constexpr std::string_view kNight = "#101828";

// Outline widths at natural size.
inline constexpr float kOutline = 2.5f;
inline constexpr float kOutlineThin = 1.5f;

}  // namespace art::palette
