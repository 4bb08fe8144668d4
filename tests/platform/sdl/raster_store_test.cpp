// Rasters kept on disk between runs: found again only for the same SVG and size, never from a
// damaged file or through a link, and trimmed to their budget least recently used first.
#include "platform/sdl/raster_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/services/capture_log.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// The raster is 300 by 300 pixels of 4 bytes, 360000 bytes after the header.
constexpr int kSide = 300;  // big enough to be kept
// The store tests use this text only as a lookup key and never rasterise it, so its own 10 by 10
// size need not agree with kSide.
const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";

// A picture whose every pixel differs from its neighbours, so a shifted or torn read shows.
SurfacePtr pattern(int side, Uint32 seed) {
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < side; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them.
    auto* row = reinterpret_cast<Uint32*>(static_cast<char*>(picture->pixels) + y * picture->pitch);
    // Multiplying by an odd number modulo 2^32 maps different inputs to different results, so no
    // two pixels of a picture are equal, and pictures made from two different seeds differ at
    // every pixel.
    for (int x = 0; x < side; ++x) row[x] = (seed * 2654435761u) ^ static_cast<Uint32>(y * side + x) * 40503u;
  }
  return picture;
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    // Only the w * 4 bytes of pixels in a row are compared, since padding up to the pitch may hold
    // anything. Both surfaces must have 4-byte pixels.
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch, static_cast<const char*>(b.pixels) + y * b.pitch,
                    static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  }
  return true;
}

class RasterStoreTest : public ::testing::Test {
 protected:
  // Clearing before the test as well removes what an interrupted run left behind. The folder is
  // not created here, so keep() has to make it.
  void SetUp() override { fs::remove_all(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  // The error code makes a missing folder an empty list instead of an exception, which the test
  // where nothing is kept relies on. The order of the paths is unspecified.
  std::vector<fs::path> files() const {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
      found.push_back(it->path());
    return found;
  }

  SdlLibraries libraries_{0};
  // One folder a test: ctest runs them side by side.
  fs::path folder_ = fs::temp_directory_path() / (std::string("slot-raster-store-") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(RasterStoreTest, APictureKeptIsFoundOnlyForItsSvgAndSize) {
  const RasterStore store(folder_);
  const SurfacePtr kept = pattern(kSide, 1);
  store.keep(kSvg, *kept);
  const SurfacePtr found = store.find(kSvg, kSide, kSide);
  ASSERT_TRUE(found);
  EXPECT_TRUE(samePixels(*found, *kept));
  // One added space is enough for a miss, though it would draw the same picture: the text itself
  // counts, not its meaning.
  EXPECT_FALSE(store.find(kSvg + " ", kSide, kSide)) << "another SVG";
  EXPECT_FALSE(store.find(kSvg, kSide, kSide + 1)) << "another size";
  EXPECT_EQ(files().size(), 1u) << "no temporary file is left behind";
}

TEST_F(RasterStoreTest, SmallPicturesAndAStoreWithoutAFolderKeepNothing) {
  // 64 by 64 pixels is below the size worth a file, so the folder stays empty even though the
  // store has one.
  RasterStore(folder_).keep(kSvg, *pattern(64, 1));
  EXPECT_TRUE(files().empty());
  const RasterStore nowhere{fs::path()};
  nowhere.keep(kSvg, *pattern(kSide, 1));
  EXPECT_FALSE(nowhere.find(kSvg, kSide, kSide));
}

TEST_F(RasterStoreTest, ADamagedFileIsNotReadAndIsReplacedWhenKeptAgain) {
  const RasterStore store(folder_);
  store.keep(kSvg, *pattern(kSide, 1));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  // The list is built before the loop runs, so the first size is one byte less than the intact
  // file and each step cuts it shorter. resize_file throws on a missing file, so a miss must also
  // leave the damaged file in place.
  for (const auto size : {fs::file_size(file) - 1, std::uintmax_t{5}, std::uintmax_t{0}}) {
    fs::resize_file(file, size);
    EXPECT_FALSE(store.find(kSvg, kSide, kSide)) << size << " bytes";
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before find() looks at it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << std::string(RasterStore::kHeaderBytes + kSide * kSide * 4, 'x');
  EXPECT_FALSE(store.find(kSvg, kSide, kSide)) << "a file of the right size without the header";
  // A different seed shows that the picture found is the one kept now, not the first one.
  const SurfacePtr again = pattern(kSide, 2);
  store.keep(kSvg, *again);
  const SurfacePtr found = store.find(kSvg, kSide, kSide);
  ASSERT_TRUE(found);
  EXPECT_TRUE(samePixels(*found, *again));
}

TEST_F(RasterStoreTest, BeyondItsBudgetTheLeastRecentlyUsedGoFirst) {
  // The budget holds exactly two pictures, so keeping the third must push one out.
  const std::uintmax_t onePicture = RasterStore::kHeaderBytes + kSide * kSide * 4;
  const RasterStore store(folder_, 2 * onePicture);
  const std::string a = kSvg + "a", b = kSvg + "b", c = kSvg + "c";
  store.keep(a, *pattern(kSide, 1));
  const fs::path aFile = files().front();
  store.keep(b, *pattern(kSide, 2));
  // Directory order is unspecified, so b's file is whichever one is not a's, noted while it was
  // still alone.
  const fs::path bFile = files().front() == aFile ? files().back() : files().front();
  // File times are coarse: set them an hour apart rather than rely on the order of the writes.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(aFile, now - std::chrono::hours(2));
  fs::last_write_time(bFile, now - std::chrono::hours(1));
  // Before this call a is the oldest, at two hours against b's one. Finding it renews its file
  // time, so the trim in the next keep() drops b; without the renewal a would go.
  ASSERT_TRUE(store.find(a, kSide, kSide));  // a is used again: now the most recent
  store.keep(c, *pattern(kSide, 3));
  EXPECT_EQ(files().size(), 2u);
  EXPECT_TRUE(store.find(a, kSide, kSide));
  EXPECT_TRUE(store.find(c, kSide, kSide));
  EXPECT_FALSE(store.find(b, kSide, kSide));
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files of the right name and size that must not be drawn: each is a miss, and the picture
// kept again afterwards replaces it and is found.
TEST_F(RasterStoreTest, AFileThatIsNotWhatWasKeptIsAMissAndIsReplaced) {
  // Each spoil function alters the one kept file in its own way. Those that edit it in place
  // ignore the second path; the link case moves the good file there.
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& file, const fs::path& elsewhere);
  };
  const Case cases[] = {
      {"one pixel byte changed",
       [](const fs::path& file, const fs::path&) {
         std::string bytes = readBytes(file);
         // One bit flips in the pixels while the size and header stay right, so only a check of
         // the pixel content can turn this into a miss.
         bytes[RasterStore::kHeaderBytes + 1000] ^= 0x01;
         writeBytes(file, bytes);
       }},
      {"pixels all garbage",
       [](const fs::path& file, const fs::path&) {
         std::string bytes = readBytes(file);
         std::fill(bytes.begin() + RasterStore::kHeaderBytes, bytes.end(), '\x5a');
         writeBytes(file, bytes);
       }},
      {"the hash in the header changed",
       [](const fs::path& file, const fs::path&) {
         std::string bytes = readBytes(file);
         // Here the pixels are intact and the last header byte is wrong, the reverse of the cases
         // above.
         bytes[RasterStore::kHeaderBytes - 1] ^= 0x40;
         writeBytes(file, bytes);
       }},
      {"a link to a good file elsewhere",
       [](const fs::path& file, const fs::path& elsewhere) {
         // Followed through the link, the bytes are exactly those that were kept, so the miss has
         // to come from the file being a link.
         fs::rename(file, elsewhere);
         fs::create_symlink(elsewhere, file);
       }},
  };
  // This path is a sibling of the test's folder, not inside it, so files() does not count it and
  // clearing the folder does not remove it. It is therefore removed on its own before each case
  // and at the end.
  const fs::path elsewhere = fs::path(folder_).concat("-elsewhere");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::remove(elsewhere);
    const RasterStore store(folder_);
    store.keep(kSvg, *pattern(kSide, 1));
    ASSERT_EQ(files().size(), 1u);
    const fs::path file = files().front();
    c.spoil(file, elsewhere);
    // Taken after the spoiling and before find(), because a hit renews the file time and through a
    // link would renew the target's. In the cases without a link nothing exists there and the
    // placeholders go unused.
    const auto targetTime = fs::exists(elsewhere) ? fs::last_write_time(elsewhere) : fs::file_time_type{};
    const std::string targetBytes = fs::exists(elsewhere) ? readBytes(elsewhere) : "";
    EXPECT_FALSE(store.find(kSvg, kSide, kSide));
    if (fs::exists(elsewhere)) {
      EXPECT_EQ(fs::last_write_time(elsewhere), targetTime) << "nothing is touched through the link";
    }
    const SurfacePtr again = pattern(kSide, 2);
    store.keep(kSvg, *again);
    EXPECT_FALSE(fs::is_symlink(file)) << "the link itself is replaced";
    const SurfacePtr found = store.find(kSvg, kSide, kSide);
    ASSERT_TRUE(found);
    EXPECT_TRUE(samePixels(*found, *again));
    if (fs::exists(elsewhere)) {
      EXPECT_EQ(readBytes(elsewhere), targetBytes) << "the link's target is left as it was";
    }
  }
  fs::remove(elsewhere);
}

// The sanitizer build stops on an int product of the sides that overflows.
TEST_F(RasterStoreTest, SizesBeyondTheLimitAreRefusedBeforeAnythingIsAllocated) {
  const RasterStore store(folder_);
  // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits. 8193 x 8192 is just one row of 8192 pixels
  // above an 8192 square. -300 x -300 multiplies to the same 90000 as a valid 300 x 300, so
  // checking the product alone would let it through.
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{65536, 65536},
                                        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                                        {8193, 8192},
                                        {-300, -300}}) {
    EXPECT_FALSE(store.find(kSvg, width, height)) << width << "x" << height;
  }
}

// A writer killed mid-write leaves its temporary file: the next trim sweeps it once it is stale.
TEST_F(RasterStoreTest, TemporaryFilesLeftByAKilledWriterAreSweptOnceStale) {
  const RasterStore store(folder_);
  // The store has written nothing yet, so the folder must be made before the leftovers are placed
  // in it.
  fs::create_directories(folder_);
  // The two names differ only in their last number, so age alone decides which file is swept.
  const fs::path stale = folder_ / "0123456789abcdef-300x300.raster.deadbeef-1.part";
  const fs::path fresh = folder_ / "0123456789abcdef-300x300.raster.deadbeef-2.part";
  writeBytes(stale, std::string(1000, 'p'));
  writeBytes(fresh, std::string(1000, 'p'));
  // Five seconds past the limit keeps the file clearly stale; the other one keeps the time of its
  // writing.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - RasterStore::kStalePart - std::chrono::seconds(5));
  store.keep(kSvg, *pattern(kSide, 1));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh)) << "another writer may still be at work on it";
  EXPECT_TRUE(store.find(kSvg, kSide, kSide));
}

// The renderer reads a kept raster instead of rasterising: the file's pixels reach the screen.
TEST_F(RasterStoreTest, TheRendererDrawsAKeptRasterInsteadOfRasterisingAgain) {
  // The SVG is blue while the raster kept under it is red, so the colour on the screen tells which
  // of the two was drawn.
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "blue";
  sprite->svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect width='10' height='10' fill='#0000ff'/></svg>";
  sprite->width = kSide;
  sprite->height = kSide;
  const RasterStore store(folder_);
  SurfacePtr red(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(red.get(), nullptr, 0xffff0000u);
  store.keep(sprite->svg, *red);

  CaptureLog log;
  FontSet fonts{fontFilesBesideBinary()};
  // The software renderer draws into this surface, so it is declared first and outlives the
  // renderer.
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(screen.get()));
  DrawListRenderer drawer(renderer.get(), fonts, log, &store);
  DrawList list;
  list.items.push_back(SpriteItem{sprite, {0, 0, kSide, kSide}});
  list.screenWidth = list.screenHeight = kSide;
  drawer.draw(list);
  // SDL may hold drawing commands back in a batch; without the flush the surface could be read
  // before they have run.
  SDL_RenderFlush(renderer.get());
  // 45000 + 150 is row 150, column 150, the middle pixel. Indexing this way takes rows of 300
  // pixels without padding.
  EXPECT_EQ(static_cast<const Uint32*>(screen->pixels)[kSide * kSide / 2 + kSide / 2], 0xffff0000u);
}

}  // namespace
}  // namespace platform::sdl
