/*
 * Reads both faces from disk once, then opens fonts from those bytes, one for each combination of
 * size, weight and outline asked for. Each request stamps its entry from a running counter, and
 * trimming closes the entries with the oldest stamps, so a font pointer must not be held across a
 * trim.
 */
#include "platform/sdl/font_set.h"

#include "platform/sdl/binary_folder.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::sdl {
namespace {

// SDL_ttf reports metrics in whole pixels, so a large probe keeps two decimals: a capital 73
// pixels high gives 0.73 per point.
constexpr int kProbePointSize = 100;

}  // namespace

FontFiles fontFilesBesideBinary() {
  const std::string dir = binaryFolder() + "fonts/";
  return {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"};
}

FontSet::FontSet(const FontFiles& files) : regular_(loadFace(files.regular)), bold_(loadFace(files.bold)) {}

FontSet::Face FontSet::loadFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FontError(fmt::format("cannot read font file {}", path));
  Face face;
  face.path = path;
  face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

  SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
  FontPtr probe(TTF_OpenFontRW(rw, 1, kProbePointSize));
  if (!probe) throw FontError(fmt::format("font file {} is not a usable font: {}", path, TTF_GetError()));
  face.lineSkipPerPoint = static_cast<float>(TTF_FontLineSkip(probe.get())) / kProbePointSize;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // The top of an H above the baseline is the cap height; without a usable one the field keeps its
  // default of 0.7.
  if (TTF_GlyphMetrics32(probe.get(), 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > 0) {
    face.capHeightPerPoint = static_cast<float>(maxY) / kProbePointSize;
  }
  return face;
}

FontPtr FontSet::open(const Face& f, int pointSize) const {
  // The stream reads the bytes in place, so they must outlive the font; opened_ is declared after
  // both faces and is therefore destroyed before them.
  SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
  FontPtr font(TTF_OpenFontRW(rw, 1, pointSize));
  // The file opened once already, so this only fails when memory runs out.
  if (!font) throw FontError(fmt::format("font file {} failed at size {}: {}", f.path, pointSize, TTF_GetError()));
  return font;
}

TTF_Font* FontSet::font(int pointSize, bool bold, int outline) {
  pointSize = std::clamp(pointSize, 1, 1000);
  auto [it, added] = opened_.try_emplace(Key{pointSize, bold, outline});
  if (added) {
    it->second.font = open(face(bold), pointSize);
    if (outline > 0) TTF_SetFontOutline(it->second.font.get(), outline);
  }
  it->second.lastUse = ++uses_;
  return it->second.font.get();
}

void FontSet::trim(std::size_t keep) {
  if (opened_.size() <= keep) return;
  std::vector<std::uint64_t> uses;
  uses.reserve(opened_.size());
  for (const auto& [key, entry] : opened_) uses.push_back(entry.lastUse);
  std::nth_element(uses.begin(), uses.end() - static_cast<std::ptrdiff_t>(keep), uses.end());
  // With stamps 3, 9, 5, 7 and a keep of 2 this is 7, so the entries stamped 3 and 5 are closed.
  const std::uint64_t oldestKept = *(uses.end() - static_cast<std::ptrdiff_t>(keep));
  std::erase_if(opened_, [&](const auto& entry) { return entry.second.lastUse < oldestKept; });
}

}  // namespace platform::sdl
