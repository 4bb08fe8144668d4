#pragma once
// Every sprite of the game by name, and the numbered sprite arrays the screens
// index (icons by id, sena balls by number, faces by value).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite.h"

namespace art {

class SpriteCatalogue {
 public:
  // Names are unique across single sprites; adding a name twice throws std::logic_error.
  const platform::SpriteRef& add(platform::Sprite sprite);
  void addArray(std::string name, std::vector<platform::SpriteRef> sprites);

  // Null / empty when the name is unknown.
  platform::SpriteRef sprite(std::string_view name) const;
  std::span<const platform::SpriteRef> array(std::string_view name) const;

  // In the order added, for the contact sheet.
  const std::vector<platform::SpriteRef>& all() const { return all_; }
  struct NamedArray {
    std::string name;
    std::vector<platform::SpriteRef> sprites;
  };
  const std::vector<NamedArray>& arrays() const { return arrays_; }

 private:
  std::vector<platform::SpriteRef> all_;
  std::vector<NamedArray> arrays_;
};

}  // namespace art
