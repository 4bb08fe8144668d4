/*
 * Keeps rasterised SVG pictures as files, named by a hash of the SVG text, the size and the
 * SDL_image version. A lookup accepts a file only if its length, header and pixel hash all agree,
 * then refreshes its modification time. Storing writes a temporary file, renames it into place and
 * trims the folder to the budget, oldest modification time first. Failures are not reported: a
 * lookup gives null and a store leaves no new entry.
 */
#include "platform/sdl/raster_store.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// A file that starts with other bytes is a miss, so changing these retires the files of an earlier
// layout.
constexpr std::array<char, 4> kMagic{'S', 'R', 'S', '2'};

// Written and read as raw memory, in the machine's own byte order. The four 4-byte fields before
// pixelHash put it at offset 16, so the struct has no padding and takes 24 bytes.
struct Header {
  std::array<char, 4> magic = kMagic;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t unused = 0;
  std::uint64_t pixelHash = 0;
};
static_assert(sizeof(Header) == RasterStore::kHeaderBytes);

// Passing one result in as the next start value chains the calls, as if the texts were joined. The
// cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

// Computed in 64 bits: no product of two ints is formed before the bounds are known.
std::uint64_t pixelCount(int width, int height) {
  // Negative sides count as 0; converted directly to unsigned they would become huge.
  return static_cast<std::uint64_t>(std::max(width, 0)) * static_cast<std::uint64_t>(std::max(height, 0));
}

// Both limits are inclusive. Lookup and storing share this test, so a size that is never stored is
// not searched for on disk either.
bool keptSize(int width, int height) {
  const std::uint64_t pixels = pixelCount(width, height);
  return width > 0 && height > 0 && pixels >= RasterStore::kSmallestKept && pixels <= RasterStore::kLargestKept;
}

// Owns one descriptor and closes it on every way out of a scope; copying is barred because two
// owners would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// A read may deliver less than asked: if 10 of 24 bytes come, the loop asks for the other 14. A
// signal only repeats the call, while the end of the file before the last byte is a failure.
bool readAll(int fd, void* into, std::size_t bytes) {
  auto* at = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = ::read(fd, at, bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

// Short writes are continued in the same way. After a false result part of the data may already be
// in the file, so the caller has to discard it.
bool writeAll(int fd, const void* from, std::size_t bytes) {
  const auto* at = static_cast<const char*>(from);
  while (bytes > 0) {
    const ssize_t put = ::write(fd, at, bytes);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

struct HashStateDeleter {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// The hash of a picture's rows, without the padding at the end of each.
std::uint64_t hashPixels(const SDL_Surface& picture) {
  const std::unique_ptr<XXH3_state_t, HashStateDeleter> state(XXH3_createState());
  XXH3_64bits_reset(state.get());
  // Four bytes a pixel holds because both callers pass ARGB8888 pictures. Leaving out the padding
  // lets two surfaces with equal pixels but different pitches hash alike.
  const auto row = static_cast<std::size_t>(picture.w) * 4;
  for (int y = 0; y < picture.h; ++y)
    XXH3_64bits_update(state.get(), static_cast<const char*>(picture.pixels) + y * picture.pitch, row);
  return XXH3_64bits_digest(state.get());
}

}  // namespace

// An empty folder turns the store off: lookups miss and nothing is written. The folder is created
// by the first picture stored, not here.
RasterStore::RasterStore(std::filesystem::path folder, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {}

fs::path RasterStore::pathFor(std::string_view svg, int width, int height) const {
  // Another rasteriser may draw the same SVG a little differently: its version is in the key.
  const SDL_version* image = IMG_Linked_Version();
  const std::string size = fmt::format("{}x{} {}.{}.{}", width, height, image->major, image->minor, image->patch);
  // The file does not hold the SVG text, so this name is the only tie between a text and its
  // picture.
  const std::uint64_t hash = fnv1a(fnv1a(0xcbf29ce484222325u, svg), size);
  return folder_ / fmt::format("{:016x}-{}x{}.raster", hash, width, height);
}

SurfacePtr RasterStore::find(std::string_view svg, int width, int height) const {
  if (folder_.empty() || !keptSize(width, height)) return nullptr;
  const fs::path path = pathFor(svg, width, height);
  // O_NOFOLLOW: a link in place of the file is a miss, and nothing is read or touched through it.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  // Checked on the open descriptor, so the file examined is the one read. The length must match
  // exactly before any surface is allocated: 200 x 100 needs 24 + 80000 bytes. The nonblocking
  // open keeps a pipe at this path from stalling the call before the regular-file test rejects it.
  if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_size) != kHeaderBytes + pixelCount(width, height) * 4)
    return nullptr;
  Header header;
  if (!readAll(file.get(), &header, sizeof header) || header.magic != kMagic ||
      header.width != static_cast<std::uint32_t>(width) || header.height != static_cast<std::uint32_t>(height))
    return nullptr;
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) return nullptr;
  const auto row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    if (!readAll(file.get(), static_cast<char*>(picture->pixels) + y * picture->pitch, row)) return nullptr;
  }
  // Catches pixels that changed while the length and header stayed right.
  if (hashPixels(*picture) != header.pixelHash) return nullptr;
  ::futimens(file.get(), nullptr);  // recently used
  return picture;
}

void RasterStore::keep(std::string_view svg, const SDL_Surface& picture) const {
  // A picture larger than the whole budget is refused here; once stored, it would make trim remove
  // the older files and then the picture too.
  if (folder_.empty() || picture.format->format != SDL_PIXELFORMAT_ARGB8888 || !keptSize(picture.w, picture.h) ||
      kHeaderBytes + pixelCount(picture.w, picture.h) * 4 > budget_)
    return;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return;
  const fs::path path = pathFor(svg, picture.w, picture.h);
  // Unique per writer: two threads may keep the same picture at once.
  static const unsigned process = std::random_device{}();
  static std::atomic<unsigned> written{0};
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // readers see either the old file or the complete new one. Its last extension is .part, by which
  // trim tells it from finished pictures.
  const fs::path temporary = path.string() + fmt::format(".{:08x}-{}.part", process, ++written);
  bool whole = false;
  {
    const FileDescriptor out(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    // No cleanup here: if the name was already taken, the file belongs to someone else.
    if (!out) return;
    const Header header{kMagic, static_cast<std::uint32_t>(picture.w), static_cast<std::uint32_t>(picture.h), 0,
                        hashPixels(picture)};
    whole = writeAll(out.get(), &header, sizeof header);
    const auto row = static_cast<std::size_t>(picture.w) * 4;
    // The loop stops at the first failed row. The descriptor closes at the end of this block,
    // before the rename.
    for (int y = 0; y < picture.h && whole; ++y)
      whole = writeAll(out.get(), static_cast<const char*>(picture.pixels) + y * picture.pitch, row);
  }
  // The rename replaces whatever stands at the path, a link included, never a link's target.
  if (whole) fs::rename(temporary, path, error);
  if (!whole || error) {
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
  const auto stale = fs::file_time_type::clock::now() - kStalePart;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const fs::path extension = it->path().extension();
    if (extension != ".raster" && extension != ".part") continue;
    // Trouble with a single entry gets its own code, because an error in the outer one would end
    // the scan.
    std::error_code statError;
    // is_regular_file follows links, so links need a test of their own.
    if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
    const std::uintmax_t bytes = it->file_size(statError);
    const fs::file_time_type used = it->last_write_time(statError);
    if (statError) continue;
    if (extension == ".part") {
      // Another writer's file is fresh; one a minute old belongs to a writer that was killed.
      if (used < stale) fs::remove(it->path(), statError);
      continue;
    }
    files.push_back({it->path(), used, bytes});
    total += bytes;
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  // With a budget of 100 and files of 40, 50 and 30, oldest first, the total is 120; removing the
  // 40 leaves 80 and the loop stops.
  for (const File& file : files) {
    if (total <= budget_) break;
    // Only a file removed by this call leaves the total; one that cannot be removed still counts,
    // and the next oldest is tried.
    if (fs::remove(file.path, error)) total -= file.bytes;
  }
}

}  // namespace platform::sdl
