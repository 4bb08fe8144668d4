#pragma once
// Pieces the menu screens share: the credit plate, and a menu control with its
// translated caption in the label area of its art.

#include <string>

#include "art/sprite_catalogue.h"
#include "layout/kit.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/scene_object.h"

namespace layout {

// Colours of text over the art.
inline constexpr platform::Color kCaptionColor{1, 0.97f, 0.88f, 1};
inline constexpr platform::Color kCaptionOutline = kInkText;
inline constexpr platform::Color kTitleColor = kGoldText;
inline constexpr platform::Color kInkColor{0.2f, 0.13f, 0.06f, 1};

// The "CreditPlate" art at `at`; the label that shows the credit.
platform::Label& addCreditPlate(platform::SceneObject& parent, const art::SpriteCatalogue& sprites, platform::Vec2 at);

// A 220 x 60 menu control drawn with `sprite`, its caption in the art's label area.
platform::Button& addMenuButton(platform::SceneObject& parent, std::string name, const art::SpriteCatalogue& sprites,
                                const std::string& sprite, platform::Vec2 at, std::string variants);

// A control drawn with the "Plate" art, its caption ("English|Portuguese|Spanish", or one
// text for every language) across it in gold.
platform::Button& addPlateButton(platform::SceneObject& parent, const art::SpriteCatalogue& sprites, std::string name,
                                 platform::Vec2 at, std::string variants);

// A bold title with an outline, readable over any background.
platform::Label& addTitle(platform::SceneObject& parent, platform::Vec2 at, platform::Vec2 size, std::string variants,
                          float fontSize);

}  // namespace layout
