#pragma once
// Small builders the screen layouts share, so every image gets its sprite's natural
// size and every screen the same canvas and fitted group.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/palette.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace layout {

// A palette colour "#rrggbb" as a drawing colour, at compile time: a malformed hex fails the build.
consteval platform::Color paletteColour(std::string_view hex) {
  if (hex.size() != 7 || hex[0] != '#') throw "a palette colour is written #rrggbb";
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw "a palette colour has hex digits only";
  };
  const auto channel = [&digit](char high, char low) {
    return static_cast<float>(digit(high) * 16 + digit(low)) / 255;
  };
  return {channel(hex[1], hex[2]), channel(hex[3], hex[4]), channel(hex[5], hex[6]), 1};
}

// Text over the art: light gold or white, outlined in the art's ink.
inline constexpr platform::Color kGoldText = paletteColour(art::palette::kGoldLight);
inline constexpr platform::Color kInkText = paletteColour(art::palette::kInk);

// Makes `label` bold in `colour`, outlined `outline` wide in ink, so it reads over any art.
platform::Label& outlined(platform::Label& label, platform::Color colour, float outline);

// Sprite keys for `frames` shown in turn, `secondsPerFrame` each, from time 0.
std::vector<platform::AnimationTrack::SpriteFrame> evenlyTimed(std::span<const platform::SpriteRef> frames,
                                                               float secondsPerFrame);

// The screen's root canvas and the group under it that is fitted to the window.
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
