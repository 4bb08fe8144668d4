#pragma once
// How big a win is: the total won W of a spin (or of a round) against the total
// stake S (bet x lines). The thresholds live here and nowhere else.
//
//   tier      W / S          shown
//   none      W = 0          nothing
//   returned  0 < W <= S     the count-up alone
//   win       S < W < 5 S    the count-up and a hit sting at the last reel stop
//   big       5 S <= W       the BIG WIN banner and its jingle, up to 2 s
//   huge      20 S <= W      HUGE WIN, its jingle and coins across the screen, up to 3.5 s
//   mega      50 S <= W      MEGA WIN, its jingle and coins, up to 5 s

#include <cstdint>

namespace machine {

enum class WinTier { kNone, kReturned, kWin, kBig, kHuge, kMega };

inline constexpr std::uint64_t kBigWinStakes = 5;
inline constexpr std::uint64_t kHugeWinStakes = 20;
inline constexpr std::uint64_t kMegaWinStakes = 50;

constexpr WinTier winTier(std::uint64_t won, std::uint64_t stake) {
  if (won == 0) return WinTier::kNone;
  if (won <= stake) return WinTier::kReturned;
  if (won >= kMegaWinStakes * stake) return WinTier::kMega;
  if (won >= kHugeWinStakes * stake) return WinTier::kHuge;
  if (won >= kBigWinStakes * stake) return WinTier::kBig;
  return WinTier::kWin;
}

constexpr bool hasBanner(WinTier tier) { return tier >= WinTier::kBig; }

// How long a tier's banner stays up unless a press ends it; 0 without a banner.
constexpr double bannerSeconds(WinTier tier) {
  switch (tier) {
    case WinTier::kBig:
      return 2.0;
    case WinTier::kHuge:
      return 3.5;
    case WinTier::kMega:
      return 5.0;
    default:
      return 0;
  }
}

}  // namespace machine
