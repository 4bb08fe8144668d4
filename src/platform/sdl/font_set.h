#pragma once
// The game's two typefaces (regular and bold), read once into memory and opened
// at any pixel size on demand. A missing or broken file fails construction with
// a message naming it, so the game never starts with a blank screen.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct FontFiles {
  std::string regular;
  std::string bold;
};

// DejaVu Sans and DejaVu Sans Bold in the "fonts" folder beside the running binary.
FontFiles fontFilesBesideBinary();

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FontSet {
 public:
  explicit FontSet(const FontFiles& files);  // throws FontError; needs TTF_Init
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Owned by the set; valid until the set is destroyed or `trim` drops it.
  TTF_Font* font(int pointSize, bool bold, int outline = 0);
  // Line height and cap height of one point, so callers turn pixel sizes into point sizes.
  float lineSkipPerPoint(bool bold) const { return face(bold).lineSkipPerPoint; }
  float capHeightPerPoint(bool bold) const { return face(bold).capHeightPerPoint; }
  // Closes the least recently used sizes beyond `keep`.
  void trim(std::size_t keep);

 private:
  struct Face {
    std::string path;
    std::vector<unsigned char> bytes;
    float lineSkipPerPoint = 1;
    float capHeightPerPoint = 0.7f;
  };
  struct Opened {
    FontPtr font;
    std::uint64_t lastUse = 0;
  };
  using Key = std::tuple<int, bool, int>;

  static Face loadFace(const std::string& path);
  const Face& face(bool bold) const { return bold ? bold_ : regular_; }
  FontPtr open(const Face& face, int pointSize) const;

  Face regular_;
  Face bold_;
  std::map<Key, Opened> opened_;
  std::uint64_t uses_ = 0;
};

}  // namespace platform::sdl
