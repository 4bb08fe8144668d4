#pragma once
// Small builders the screen layouts share, so every image gets its sprite's natural
// size and every screen the same canvas and fitted group.

#include <string>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace layout {

// The screen's root canvas, bound to the camera, and the group under it that is fitted to the window.
platform::SceneObject& addScreenCanvas(platform::Runtime& runtime);
// The same over a backdrop that covers the whole window, so the bars beside or above the
// fitted group show art; `dim` darkens it so the fitted screen stands out.
platform::SceneObject& addScreenCanvas(platform::Runtime& runtime, platform::SpriteRef backdrop, float dim = 1);

// An image at its sprite's natural size (an image with no size is invisible and cannot be pressed).
platform::Image& addImage(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                          platform::Vec2 at);

platform::Label& addLabel(platform::SceneObject& parent, std::string name, platform::Vec2 at, platform::Vec2 size,
                          std::string text, float fontSize);

// A static text with its variants "English|Portuguese|Spanish", picked for the device language.
platform::Label& addTranslatedLabel(platform::SceneObject& parent, std::string name, platform::Vec2 at,
                                    platform::Vec2 size, std::string variants, float fontSize);

// A control drawn with `sprite` at its natural size.
platform::Button& addButton(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                            platform::Vec2 at);

}  // namespace layout
