// The Bonus2 screen's template: five frogs on lily pads in a jungle pond, which turns to
// night for the second stage.

#include <array>
#include <span>
#include <string>

#include "bonus/frog_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/sprite_display.h"

namespace layout {
namespace {

using Handler = void (bonus::Bonus2Script::*)();
// Entry n - 1 belongs to the frog named n. Raising kFrogs without adding a handler here still
// compiles, but leaves null entries at the end that a click would call through; lowering it fails
// to compile.
constexpr std::array<Handler, bonus::Bonus2Script::kFrogs> kHandlers{
    &bonus::Bonus2Script::On1Click, &bonus::Bonus2Script::On2Click, &bonus::Bonus2Script::On3Click,
    &bonus::Bonus2Script::On4Click, &bonus::Bonus2Script::On5Click};

// Landscape centres run from -300 to 300 in one row, which leaves 100 units to each side of the
// 800-wide work area for the outer frogs.
constexpr float kPitchX = 150;
constexpr float kFrogY = -30;
// Upright, three frogs above two.
constexpr std::array<platform::Vec2, bonus::Bonus2Script::kFrogs> kPortrait{
    {{-140, 130}, {0, 130}, {140, 130}, {-70, -135}, {70, -135}}};
constexpr float kFrogScale = 1.12f;
constexpr float kPadBelow = 54;  // from a frog's centre to its pad's
constexpr float kJumpRise = 14;
// The jump frames are taller than the sitting frog and stand on their bottom edge, while
// sprites sit on their centre: this lifts a jump frame so the feet stay on the pad.
constexpr float kJumpFrameLift = (130.0f - 96.0f) / 2;

// Copies at most five sprites. A shorter array leaves the remaining entries default-made, and
// extra sprites are ignored, so neither case reads or writes out of bounds.
std::array<platform::SpriteRef, bonus::Bonus2Script::kFrogs> fiveOf(std::span<const platform::SpriteRef> sprites) {
  std::array<platform::SpriteRef, bonus::Bonus2Script::kFrogs> out;
  for (std::size_t k = 0; k < out.size() && k < sprites.size(); ++k) out[k] = sprites[k];
  return out;
}

// A frog sits still until "animate" brings it alive; "goup" makes it jump and hold up there.
void animateFrog(platform::SceneObject& frog, const Assets& assets) {
  const auto& sprites = assets.sprites;
  const auto idle = sprites.array("FrogIdle");
  const auto jump = sprites.array("FrogJump");
  const platform::SpriteRef sitting = sprites.sprite("Frog");
  auto& animator = frog.add<platform::Animator>();
  animator.addState({"Still", 1, false, {platform::AnimationTrack::sprites("", {{0, sitting}})}});
  std::vector<platform::AnimationTrack::SpriteFrame> breathing{{0, sitting}};
  // Both idle frames are needed, since entries 0 and 1 are read here; with fewer, the frog keeps
  // its sitting sprite and only the scale track moves it. The last key falls at 2.2 s, inside the
  // 2.6 s state.
  if (idle.size() >= 2) breathing = {{0, idle[0]}, {0.7f, sitting}, {1.4f, idle[0]}, {2.0f, idle[1]}, {2.2f, sitting}};
  animator.addState({"Alive",
                     2.6f,
                     true,
                     {platform::AnimationTrack::sprites("", std::move(breathing)),
                      platform::AnimationTrack::scale("", {{0, {1, 1}}, {1.3f, {1.03f, 0.98f}}, {2.6f, {1, 1}}})}});
  std::vector<platform::AnimationTrack::SpriteFrame> hop;
  // Frame k starts at 0.07 * k seconds, so six frames fit in the 0.4 s state, the sixth starting
  // at 0.35 s; a seventh would start at 0.42 s, past its end.
  for (std::size_t k = 0; k < jump.size(); ++k) hop.push_back({0.07f * static_cast<float>(k), jump[k]});
  // The lift of (130 - 96) / 2 = 17 is in every key, the first included, because the taller frames
  // are on show from the start. The rise is added to it: 17, then 26.8, then 31 at the end.
  animator.addState({"Jump",
                     0.4f,
                     false,
                     {platform::AnimationTrack::sprites("", std::move(hop)),
                      platform::AnimationTrack::offset("", {{0, {0, kJumpFrameLift}},
                                                            {0.2f, {0, kJumpFrameLift + kJumpRise * 0.7f}},
                                                            {0.4f, {0, kJumpFrameLift + kJumpRise}}})}});
  animator.addBool("animate");
  animator.addBool("goup");
  animator.addTransition({"Still", "Alive", {{"animate", true}}});
  animator.addTransition({"Still", "Jump", {{"goup", true}}});
  animator.addTransition({"Alive", "Jump", {{"goup", true}}});
  // Clearing "goup" lands the frog in "Alive" even if "animate" was never set. No transition leads
  // back to "Still".
  animator.addTransition({"Jump", "Alive", {{"goup", false}}});
}

}  // namespace

// The builder keeps a reference to the assets and reads them when it runs, so they must outlive
// the template.
platform::Template frogBonusTemplate(const Assets& assets) {
  return platform::Template{
      std::string(names::pick::kFrogScreen), [&assets](platform::SceneObject& root) {
        BonusFrame frame = addBonusFrame(root, assets, "Bonus2Background", "FROG BONUS|BÔNUS DO SAPO|BONO DE LA RANA",
                                         "PICK A FROG|ESCOLHA UM SAPO|ELIGE UNA RANA");
        auto& script = root.add<bonus::Bonus2Script>();
        bindFrame(script, frame);
        script.BGImageFor3 = frame.background;
        script.Bonus3BGSprite = assets.sprites.sprite("Bonus3BGSprite");
        script.bonus2Imgages = fiveOf(assets.sprites.array("bonus2Imgages"));
        script.bonus3Images = fiveOf(assets.sprites.array("bonus3Images"));

        // Pads first, so every frog is drawn over them.
        auto& pads = frame.fit.createChild("Pads");
        auto& panel = frame.fit.createChild(std::string(names::pick::kFrogs));
        script.Panel = panel;
        for (int n = 1; n <= bonus::Bonus2Script::kFrogs; ++n) {
          // Frogs count from 1, so n - 3 centres the row: frog 1 stands at x = -300, frog 3 at 0
          // and frog 5 at 300.
          const platform::Vec2 at{kPitchX * static_cast<float>(n - 3), kFrogY};
          const platform::Vec2 upright = kPortrait[static_cast<std::size_t>(n - 1)];
          auto& pad = addImage(pads, std::to_string(n), assets.sprites.sprite("LilyPad"), {at.x, at.y - kPadBelow});
          pad.object().scale = {kFrogScale, kFrogScale};
          pad.blocksPresses = false;
          // The same drop is applied in both layouts, so a pad stays under its frog: y = -84 for
          // the landscape row, 76 for the upper upright row.
          frame.upright.place(pad.object(), {upright.x, upright.y - kPadBelow});

          auto& frog = panel.createChild(std::to_string(n));
          frog.position = at;
          frame.upright.place(frog, upright);
          frog.scale = {kFrogScale, kFrogScale};
          frog.size = {110, 110};
          auto& value = addImage(frog, "Value", nullptr, {0, 96});
          // Made without a sprite, so the size is set by hand; it stays hidden until there is a
          // value to show.
          value.object().size = {72, 72};
          value.object().hide();
          auto& display = frog.add<platform::SpriteDisplay>();
          display.sprite = assets.sprites.sprite("Frog");
          display.pixelsPerUnit = 1;
          animateFrog(frog, assets);
          auto& button = frog.add<platform::Button>();
          // n is captured by value because the loop variable is gone by the time of a click; the
          // script is captured by reference and must live as long as the button.
          button.addClickHandler([&script, n] { (script.*kHandlers[n - 1])(); });
        }
      }};
}

}  // namespace layout
