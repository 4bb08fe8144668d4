#pragma once
// Sprite look-ups of the machine screen that never index out of range, and images
// that take their sprite's size, so a flashing cell's enlarged icon is drawn enlarged.

#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace machine {

using Sprites = std::vector<platform::SpriteRef>;

// Card numbers run 1..70; the balls 1..90.
inline constexpr std::int32_t kSenaCardNumbers = 70;

// Null for an index outside the array.
inline platform::SpriteRef spriteAt(const Sprites& sprites, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
  return sprites[static_cast<std::size_t>(index)];
}

// A null sprite leaves the image switched off rather than drawn as a plain rect.
inline void showSprite(platform::Image& image, platform::SpriteRef sprite) {
  if (sprite) image.object().size = {sprite->width, sprite->height};
  image.setEnabled(sprite != nullptr);
  image.sprite = std::move(sprite);
}

// Draws the object after its siblings (tree order is draw order), so an enlarged cell
// overlaps its neighbours instead of hiding under them.
inline void bringToFront(platform::SceneObject& object) {
  platform::SceneObject* parent = object.parent();
  object.setParent(nullptr);
  object.setParent(parent);
}

}  // namespace machine
