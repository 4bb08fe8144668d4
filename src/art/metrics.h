#pragma once

// Screen geometry shared by every art builder and the screens that place the art.
// All values are canvas pixels of the platform's work area.

#include "engine/slot_defs.h"
#include "platform/canvas.h"
#include "platform/sprite.h"

namespace art::metrics {

inline constexpr int kCanvasWidth = static_cast<int>(platform::kCanvasWidth);
inline constexpr int kCanvasHeight = static_cast<int>(platform::kCanvasHeight);
inline constexpr int kPixelsPerUnit = static_cast<int>(platform::kPixelsPerUnit);

// Backgrounds are drawn wider than the canvas so other aspect ratios never show an edge;
// the important content stays inside the centre kCanvasWidth.
inline constexpr int kBackgroundWidth = 1000;
inline constexpr int kBackgroundHeight = 450;

inline constexpr int kReels = engine::kReels;
inline constexpr int kRows = engine::kRows;

inline constexpr int kCellWidth = 92;
inline constexpr int kCellHeight = 80;
inline constexpr int kEnlargedCellWidth = 110;
inline constexpr int kEnlargedCellHeight = 96;

inline constexpr int kReelWindowWidth = kCellWidth * kReels;                   // 460
inline constexpr int kReelWindowHeight = kCellHeight * kRows;                  // 240
inline constexpr int kReelWindowLeft = (kCanvasWidth - kReelWindowWidth) / 2;  // 170
inline constexpr int kReelWindowTop = 96;

inline constexpr int kButtonWidth = 96;
inline constexpr int kButtonHeight = 48;
inline constexpr int kSpinButtonWidth = 120;
inline constexpr int kSpinButtonHeight = 64;

inline constexpr int kPlateWidth = 140;
inline constexpr int kPlateHeight = 36;

// Centre of a reel cell inside the reel window, for overlays drawn at reel-window size.
constexpr int cellCentreX(int reel) { return reel * kCellWidth + kCellWidth / 2; }
constexpr int cellCentreY(int row) { return row * kCellHeight + kCellHeight / 2; }

}  // namespace art::metrics
