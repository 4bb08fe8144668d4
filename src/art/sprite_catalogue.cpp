/*
 * Stores sprites and named arrays in the order added and finds them by a linear search, which both
 * adders run first to refuse a duplicate.
 */
#include "art/sprite_catalogue.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace art {

const platform::SpriteRef& SpriteCatalogue::add(platform::Sprite sprite) {
  // The explicit this-> is needed because the parameter hides the method of the same name.
  if (this->sprite(sprite.name)) throw std::logic_error("sprite added twice: " + sprite.name);
  all_.push_back(std::make_shared<const platform::Sprite>(std::move(sprite)));
  // The reference holds only until a later add makes the vector grow.
  return all_.back();
}

void SpriteCatalogue::addArray(std::string name, std::vector<platform::SpriteRef> sprites) {
  if (!array(name).empty()) throw std::logic_error("sprite array added twice: " + name);
  arrays_.push_back({std::move(name), std::move(sprites)});
}

platform::SpriteRef SpriteCatalogue::sprite(std::string_view name) const {
  const auto it = std::find_if(all_.begin(), all_.end(), [&](const auto& s) { return s->name == name; });
  return it == all_.end() ? nullptr : *it;
}

std::span<const platform::SpriteRef> SpriteCatalogue::array(std::string_view name) const {
  const auto it = std::find_if(arrays_.begin(), arrays_.end(), [&](const auto& a) { return a.name == name; });
  // A view of the stored array, not a copy.
  return it == arrays_.end() ? std::span<const platform::SpriteRef>{} : std::span{it->sprites};
}

}  // namespace art
