/*
 * Renders the sprite catalogue into one PNG, and writes the sound clips as WAV files with a line
 * of levels for each. For the art, the catalogue is laid out as cells, the cells become a draw
 * list of rectangles, sprites and labels, and an off-screen renderer turns that list into the
 * picture. For the sound, the clips are written and measured first, then the stacks derived from
 * them. Both entry points turn a std::exception into a line on stderr and exit code 1, so main()
 * can return their result directly.
 */
#include "art_tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "art/contact_sheet.h"
#include "art/game_sprites.h"
#include "art/sound_catalogue.h"
#include "art/sound_loudness.h"
#include "art/sound_stacks.h"
#include "art/sound_wav.h"
#include "platform/draw_list.h"
#include "platform/sdl/binary_folder.h"
#include "platform/sdl/frame_png.h"
#include "platform/services/stream_log.h"
#include "program_name.h"

namespace slot_app {
namespace {

constexpr float kSheetWidth = 2200;
constexpr float kLabelFontSize = 11;
constexpr platform::Color kSheetBackground{0.16f, 0.17f, 0.19f, 1};
constexpr platform::Color kCellBackground{0.22f, 0.23f, 0.26f, 1};
constexpr platform::Color kLabelColor{0.85f, 0.87f, 0.9f, 1};

platform::PixelRect toPixels(const art::SheetRect& r) { return {r.x, r.y, r.width, r.height}; }

// Items are listed back to front: the background, then each cell's plate, sprite and label. The
// layout's size is rounded up to whole pixels, so a height of 1033.2 gives 1034 and the last row
// is not cut.
platform::DrawList sheetDrawList(const art::SheetLayout& layout) {
  platform::DrawList list;
  list.screenWidth = static_cast<int>(std::ceil(layout.width));
  list.screenHeight = static_cast<int>(std::ceil(layout.height));
  list.viewport = {0, 0, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)};
  list.items.emplace_back(platform::RectItem{list.viewport, kSheetBackground});
  for (const art::SheetCell& cell : layout.cells) {
    // A plate behind each sprite shows its bounds, so transparent margins can be judged.
    list.items.emplace_back(platform::RectItem{toPixels(cell.picture), kCellBackground});
    platform::SpriteItem sprite;
    sprite.sprite = cell.sprite;
    sprite.dest = toPixels(cell.picture);
    list.items.emplace_back(std::move(sprite));
    platform::TextItem label;
    label.text = cell.text;
    label.fontSize = kLabelFontSize;
    label.color = kLabelColor;
    label.vAlign = platform::VAlign::Top;
    label.overflow = platform::TextOverflow::Shrink;
    label.rect = toPixels(cell.label);
    list.items.emplace_back(std::move(label));
  }
  return list;
}

// The largest sample magnitude against the 16-bit full scale of 32768: a peak of 16384 gives 20 *
// log10(0.5), about -6.0 dBFS. Samples are widened to int before abs, so -32768 becomes 32768 and
// reads 0 dBFS. A silent or empty clip is treated as peak 1, about -90.3 dBFS, because the
// logarithm of zero is not finite.
double peakDbfs(const platform::AudioClip& clip) {
  int peak = 0;
  for (const std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20 * std::log10(std::max(peak, 1) / 32768.0);
}

// Fixed widths keep the columns aligned from clip to clip; a name longer than 26 characters is not
// cut and shifts its own line.
std::string soundSummary(const platform::AudioClip& clip) {
  return fmt::format("{:<26} {:6.1f} LUFS  {:6.1f} LUFS on a phone (300 Hz high-pass)  peak {:5.1f} dBFS  {:5.2f} s",
                     clip.name, art::loudnessLufs(clip), art::smallSpeakerLoudnessLufs(clip), peakDbfs(clip),
                     clip.seconds());
}

}  // namespace

std::filesystem::path assetsFolder() {
  const std::filesystem::path program = platform::sdl::binaryFolder();
  // A build tree keeps the drawings beside the program; an installed game in its prefix's data folder.
  std::error_code error;
  // With the error_code overload, a folder that is missing or cannot be examined counts as absent
  // instead of throwing.
  if (std::filesystem::is_directory(program / "assets", error)) return program / "assets";
  // Normalised as text only, without looking at the disk, so this path is returned whether or not
  // the folder exists.
  return (program / SLOT_INSTALLED_DATA_FOLDER / "assets").lexically_normal();
}

int writeArtSheet(const std::string& pngPath) {
  try {
    platform::StreamLog log;
    const art::SpriteCatalogue catalogue = art::buildSpriteCatalogue(assetsFolder());
    const art::SheetLayout layout = art::layoutContactSheet(catalogue, kSheetWidth);
    platform::headless::FrameRenderer renderer(log);
    renderer.draw(sheetDrawList(layout));
    if (!renderer.savePng(pngPath)) {
      fmt::print(stderr, "{}: could not write the art sheet to {}\n", slot_app::programName(), pngPath);
      return 1;
    }
    fmt::print("{}: wrote {} sprites to {} ({} x {} pixels)\n", slot_app::programName(), layout.cells.size(), pngPath, std::ceil(layout.width),
               std::ceil(layout.height));
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: art sheet not written: {}\n", slot_app::programName(), e.what());
    return 1;
  }
}

int writeSoundSheet(const std::string& folder) {
  try {
    const art::ClipCatalogue clips = art::buildClipCatalogue();
    art::writeSoundSheet(clips, folder);
    // The mix judged without the game: each clip's level, then the loudest moments of play.
    for (const auto& clip : clips.all()) fmt::print("{}\n", soundSummary(*clip));
    const std::vector<platform::AudioClip> stacks = art::worstStacks(clips);
    for (const auto& stack : stacks) {
      // The stack's name becomes its file name, in the same folder as the clips.
      art::writeWav(stack, std::filesystem::path(folder) / (stack.name + ".wav"));
      fmt::print("{}\n", soundSummary(stack));
    }
    fmt::print("{}: wrote {} sounds and {} stacks to {}\n", slot_app::programName(), clips.all().size(), stacks.size(), folder);
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}: sound sheet not written: {}\n", slot_app::programName(), e.what());
    return 1;
  }
}

}  // namespace slot_app
