/*
 * Tries every active pay line against every chase row, reel by reel from the left, and merges the
 * findings into one record per reel. matchedBefore is asked twice for each reel, without and then
 * with that reel's own icon, and the difference is what the reel's stop adds.
 */
#include "machine/anticipation.h"

#include <algorithm>

namespace machine {
namespace {

using engine::kReels;

bool isChase(const engine::PaytableRow& row, bool jackpotOn) {
  return row.bonus != 0 || (row.jackpot != 0 && jackpotOn);
}

// The icons of `row` that line `path` shows on reels 0..reel-1 match it; the count of named ones.
int matchedBefore(const engine::PaytableRow& row, const Grid& grid, const std::array<std::uint8_t, kReels>& path,
                  int reel, bool& matches) {
  int named = 0;
  matches = true;
  for (int k = 0; k < reel; ++k) {
    const std::int8_t wanted = row.icons[static_cast<std::size_t>(k)];
    if (wanted == engine::kAnyIcon) continue;
    if (grid[static_cast<std::size_t>(engine::cellIndex(k, path[static_cast<std::size_t>(k)]))] != wanted) {
      matches = false;
      return named;
    }
    ++named;
  }
  return named;
}

// The last reel whose icon the row names.
int lastNamedReel(const engine::PaytableRow& row) {
  for (int k = kReels - 1; k >= 0; --k)
    if (row.icons[static_cast<std::size_t>(k)] != engine::kAnyIcon) return k;
  // With no named icon, -1 keeps both tests against `last` false for every reel.
  return -1;
}

}  // namespace

std::array<ReelSuspense, kReels> reelSuspense(const engine::MathTables& tables, const Grid& grid, int lines,
                                              bool jackpotOn) {
  std::array<ReelSuspense, kReels> reels{};
  const int payLines = std::clamp(lines, 0, static_cast<int>(tables.lines.size()));
  for (int j = 0; j < payLines; ++j) {
    const auto& path = tables.lines[static_cast<std::size_t>(j)];
    for (const engine::PaytableRow& row : tables.paytable) {
      if (!isChase(row, jackpotOn)) continue;
      const int last = lastNamedReel(row);
      for (int reel = 0; reel < kReels; ++reel) {
        bool before = false;
        const int landed = matchedBefore(row, grid, path, reel, before);
        if (!before) break;  // the row is out of reach from here on
        ReelSuspense& r = reels[static_cast<std::size_t>(reel)];
        // This looks only at earlier reels: if a row names icons on reels 0 to 2 and the first two
        // match, reel 2 is anticipated whether or not its own icon then fits.
        if (reel <= last && landed >= 2) r.anticipated = true;
        bool through = false;
        const int withThis = matchedBefore(row, grid, path, reel + 1, through);
        // A reel where the row accepts any icon leaves the count unchanged, so it triggers
        // nothing.
        if (through && withThis > landed && withThis >= 2) r.triggers = std::max(r.triggers, withThis);
        if (through && reel == last) r.completes = true;
      }
    }
  }
  return reels;
}

}  // namespace machine
