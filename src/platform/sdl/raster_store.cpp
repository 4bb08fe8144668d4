#include "platform/sdl/raster_store.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 4> kMagic{'S', 'R', 'S', '1'};

struct Header {
  std::array<char, 4> magic = kMagic;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

std::uint64_t fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

std::uintmax_t pictureBytes(int width, int height) {
  return static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 4;
}

}  // namespace

RasterStore::RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {}

fs::path RasterStore::pathFor(std::string_view svg, int width, int height) const {
  // Another rasteriser may draw the same SVG a little differently: its version is in the key.
  const SDL_version* image = IMG_Linked_Version();
  const std::string size = fmt::format("{}x{} {}.{}.{}", width, height, image->major, image->minor, image->patch);
  const std::uint64_t hash = fnv1a(fnv1a(0xcbf29ce484222325u, svg), size);
  return folder_ / fmt::format("{:016x}-{}x{}.raster", hash, width, height);
}

SurfacePtr RasterStore::find(std::string_view svg, int width, int height) const {
  if (folder_.empty() || width <= 0 || height <= 0 || width * height < kSmallestKept) return nullptr;
  const fs::path path = pathFor(svg, width, height);
  std::error_code error;
  if (fs::file_size(path, error) != sizeof(Header) + pictureBytes(width, height) || error) return nullptr;
  std::ifstream in(path, std::ios::binary);
  Header header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.width != static_cast<std::uint32_t>(width) ||
      header.height != static_cast<std::uint32_t>(height))
    return nullptr;
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) return nullptr;
  const auto row = static_cast<std::streamsize>(width) * 4;
  for (int y = 0; y < height && in; ++y) in.read(static_cast<char*>(picture->pixels) + y * picture->pitch, row);
  if (!in) return nullptr;
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);  // recently used
  return picture;
}

void RasterStore::keep(std::string_view svg, const SDL_Surface& picture) const {
  if (folder_.empty() || picture.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.w * picture.h < kSmallestKept)
    return;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return;
  const fs::path path = pathFor(svg, picture.w, picture.h);
  // Unique per writer: two threads may keep the same picture at once.
  static const unsigned process = std::random_device{}();
  static std::atomic<unsigned> written{0};
  const fs::path temporary = path.string() + fmt::format(".{:08x}-{}.part", process, ++written);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header header{kMagic, static_cast<std::uint32_t>(picture.w), static_cast<std::uint32_t>(picture.h)};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    const auto row = static_cast<std::streamsize>(picture.w) * 4;
    for (int y = 0; y < picture.h && out; ++y)
      out.write(static_cast<const char*>(picture.pixels) + y * picture.pitch, row);
    if (!out) {
      out.close();
      fs::remove(temporary, error);
      return;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return;
  }
  trim();
}

void RasterStore::trim() const {
  struct File {
    fs::path path;
    fs::file_time_type used;
    std::uintmax_t bytes;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".raster") continue;
    std::error_code statError;
    const std::uintmax_t bytes = it->file_size(statError);
    const fs::file_time_type used = it->last_write_time(statError);
    if (statError) continue;
    files.push_back({it->path(), used, bytes});
    total += bytes;
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& file : files) {
    if (total <= budget_) break;
    if (fs::remove(file.path, error)) total -= file.bytes;
  }
}

}  // namespace platform::sdl
