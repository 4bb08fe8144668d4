#pragma once
// Big vector pictures kept on disk once rasterised, keyed by their SVG text and size: a
// backdrop takes a tenth of a second to rasterise and a millisecond to read back, so later
// launches draw their first screens sooner. A file is written whole under a temporary name and
// then renamed, so a kill never leaves half a picture; a file that does not read back as
// expected is rasterised again. Safe to use from several threads at once.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class RasterStore {
 public:
  // Smaller pictures rasterise about as fast as they read back.
  static constexpr int kSmallestKept = 256 * 256;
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
  void trim() const;

  std::filesystem::path folder_;
  std::uintmax_t budget_;
};

}  // namespace platform::sdl
