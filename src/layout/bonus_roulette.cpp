// The Bonus5 screen: the spinning wheel on the carnival stage.

#include <span>

#include "bonus/roulette_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "platform/animator.h"
#include "platform/sprite_display.h"
#include "shell/portrait_layout.h"

namespace layout {
namespace {

constexpr float kWheelScale = 1.12f;
constexpr float kTurnSeconds = 0.3f;  // one pass through the spin frames

}  // namespace

// Builds the shared frame first, then the script, then the wheel, which is handed over once its
// display and animator are in place. The assets are held by reference and must outlive the
// template.
platform::Template rouletteBonusTemplate(const Assets& assets) {
  return platform::Template{
      "Bonus5", [&assets](platform::SceneObject& root) {
        BonusFrame frame =
            addBonusFrame(root, assets, "Bonus5Background", "ROULETTE|ROLETA|RULETA",
                          "THE WHEEL PICKS YOUR MULTIPLIER|A RODA ESCOLHE SEU MULTIPLICADOR|LA RUEDA ELIGE TU "
                          "MULTIPLICADOR");
        auto& script = root.add<bonus::Bonus5Script>();
        bindFrame(script, frame);
        const std::span<const platform::SpriteRef> faces = assets.sprites.array("RouletteFaces");
        // Copied by index up to the shorter of the two arrays, so the order of the sprites decides
        // which face each entry holds, and surplus sprites are left out.
        for (std::size_t m = 0; m < script.RouletteFaces.size() && m < faces.size(); ++m)
          script.RouletteFaces[m] = faces[m];

        auto& wheel = frame.fit.createChild("Wheel");
        wheel.position = {0, 22};
        wheel.scale = {kWheelScale, kWheelScale};
        frame.upright.place(wheel, {0, 75});
        auto& display = wheel.add<platform::SpriteDisplay>();
        display.pixelsPerUnit = 1;
        const std::span<const platform::SpriteRef> spin = assets.sprites.array("RouletteSpin");
        if (!spin.empty()) display.sprite = spin.front();
        // The turn's length is fixed and the frames share it, so adding frames makes the spin
        // smoother, not slower: 6 frames would last 0.05 s each, 12 frames 0.025 s.
        const float frameSeconds = kTurnSeconds / static_cast<float>(spin.size());
        wheel.add<platform::Animator>().addState(
            {"Spin", kTurnSeconds, true, {platform::AnimationTrack::sprites("", evenlyTimed(spin, frameSeconds))}});
        script.Wheel = wheel;
      }};
}

}  // namespace layout
