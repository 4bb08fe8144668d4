/*
 * Builds shared pieces of the menu screens with the kit's helpers: sprites or buttons with a label
 * hung below them, and a plain outlined title. Nothing is stored here. The returned references
 * point at pieces placed under the given parent, so the caller can fill in a value, attach a click
 * handler or adjust sizes. Button captions go under one shared name, by which the reality check's
 * dialog finds and resizes them.
 */
#include "layout/menu_parts.h"

#include "layout/kit.h"
#include "names/names.h"

namespace layout {
namespace {

// The menu controls' art leaves x 62..206 of its 220 pixels for words; the credit plate a pictogram in its left 30.
constexpr platform::Vec2 kMenuCaptionAt{24, 0};
// Centred 24 right of the control's middle and 138 wide, the caption covers x 65 to 203 of the 220
// pixels, inside the free range.
constexpr platform::Vec2 kMenuCaptionSize{138, 46};
constexpr platform::Vec2 kPlateValueAt{14, 0};
constexpr platform::Vec2 kPlateValueSize{100, 28};

}  // namespace

platform::Label& addCreditPlate(platform::SceneObject& parent, const art::SpriteCatalogue& sprites, platform::Vec2 at) {
  platform::Image& plate = addImage(parent, std::string(names::kCreditPlate), sprites.sprite("CreditPlate"), at);
  // Starts empty: the caller shows the credit through the returned label.
  platform::Label& value = addLabel(plate.object(), "Value", kPlateValueAt, kPlateValueSize, "", 20);
  value.bold = true;
  value.color = kTitleColor;
  return value;
}

platform::Button& addMenuButton(platform::SceneObject& parent, std::string name, const art::SpriteCatalogue& sprites,
                                const std::string& sprite, platform::Vec2 at, std::string variants) {
  platform::Button& button = addButton(parent, std::move(name), sprites.sprite(sprite), at);
  platform::Label& caption = addTranslatedLabel(button.object(), std::string(names::kCaption), kMenuCaptionAt,
                                                kMenuCaptionSize, std::move(variants), 21);
  outlined(caption, kCaptionColor, 1.5f);
  return button;
}

platform::Button& addPlateButton(platform::SceneObject& parent, const art::SpriteCatalogue& sprites, std::string name,
                                 platform::Vec2 at, std::string variants) {
  platform::Button& button = addButton(parent, std::move(name), sprites.sprite("Plate"), at);
  platform::Label& face =
      addTranslatedLabel(button.object(), std::string(names::kCaption), {0, 0}, {120, 30}, std::move(variants), 22);
  face.bold = true;
  face.color = kTitleColor;
  return button;
}

platform::Label& addTitle(platform::SceneObject& parent, platform::Vec2 at, platform::Vec2 size, std::string variants,
                          float fontSize) {
  return outlined(addTranslatedLabel(parent, "Title", at, size, std::move(variants), fontSize), kTitleColor, 2);
}

}  // namespace layout
