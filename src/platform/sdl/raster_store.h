#pragma once
// Big vector pictures kept on disk once rasterised, keyed by their SVG text and size: a
// backdrop takes a tenth of a second to rasterise and a millisecond to read back, so later
// launches draw their first screens sooner. A file is written whole under a temporary name and
// then renamed, so a kill never leaves half a picture. A file is used only when it is a plain
// file (a symbolic link is never followed) whose header matches the size asked for and the hash
// of its pixels; anything else is a miss, rasterised again and replaced. Safe to use from
// several threads at once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class RasterStore {
 public:
  // Smaller pictures rasterise about as fast as they read back.
  static constexpr std::uint64_t kSmallestKept = 256 * 256;
  // Pixels of the largest picture kept: larger sizes are refused before anything is allocated.
  static constexpr std::uint64_t kLargestKept = 8192 * 8192;
  // A file is this header (magic, width, height, pixel hash) and then the pixels, row by row.
  static constexpr std::size_t kHeaderBytes = 24;
  // A temporary file older than this was left by a writer that was killed.
  static constexpr std::chrono::seconds kStalePart{60};
  static constexpr std::uintmax_t kDefaultBudget = 96u << 20;

  // Keeps files in `folder` (made when first needed) up to `budgetBytes`, dropping the least
  // recently used beyond that.
  explicit RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes = kDefaultBudget);

  // The picture kept for `svg` at this size (ARGB8888), or null; small sizes ask the disk nothing.
  SurfacePtr find(std::string_view svg, int width, int height) const;
  // Keeps `picture` (ARGB8888) as the raster of `svg` at its size, if it is big enough.
  void keep(std::string_view svg, const SDL_Surface& picture) const;

 private:
  std::filesystem::path pathFor(std::string_view svg, int width, int height) const;
  // Drops the least recently used files beyond the budget, and temporary files left by killed writers.
  void trim() const;

  std::filesystem::path folder_;
  std::uintmax_t budget_;
};

}  // namespace platform::sdl
