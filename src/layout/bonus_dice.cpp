// The Bonus6 screen: the dice over the night market's table, and the line prize it multiplies.

#include <span>

#include "bonus/dice_script.h"
#include "layout/bonus_frame.h"
#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "names/names.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/sprite_display.h"
#include "shell/portrait_layout.h"

namespace layout {
namespace {

static_assert(names::parentPath(names::parentPath(names::chance::kDice)) == names::chance::kDiceScreen &&
              names::leaf(names::parentPath(names::chance::kDice)) == names::kFit);

constexpr float kDiceScale = 1.3f;
constexpr float kRollSeconds = 0.32f;
// The dice falls 5 world units: it starts high, aside from the plates it must not land on.
constexpr platform::Vec2 kDiceStart{-270, 118};
constexpr platform::Vec2 kDiceStartUpright{0, 235};

}  // namespace

platform::Template diceBonusTemplate(const Assets& assets) {
  return platform::Template{
      std::string(names::chance::kDiceScreen), [&assets](platform::SceneObject& root) {
        BonusFrame frame =
            addBonusFrame(root, assets, "Bonus6Background", "DICE|DADOS|DADOS",
                          "TAP THE DICE: IT MULTIPLIES THE LINE PRIZE|TOQUE NO DADO: ELE MULTIPLICA O PRÊMIO DA "
                          "LINHA|TOCA EL DADO: MULTIPLICA EL PREMIO DE LA LÍNEA");
        auto& script = root.add<bonus::Bonus6Script>();
        bindFrame(script, frame);
        frame.prizeCaption.text = "LINE PRIZE x DICE|PRÊMIO DA LINHA x DADO|PREMIO DE LÍNEA x DADO";
        const std::span<const platform::SpriteRef> faces = assets.sprites.array("faces");
        for (std::size_t f = 0; f < script.faces.size() && f < faces.size(); ++f) script.faces[f] = faces[f];
        const std::span<const platform::SpriteRef> roll = assets.sprites.array("DiceRoll");

        auto& dice = frame.fit.createChild(std::string(names::leaf(names::chance::kDice)));
        dice.position = kDiceStart;
        dice.scale = {kDiceScale, kDiceScale};
        dice.size = {80, 80};
        frame.upright.place(dice, kDiceStartUpright);
        dice.add<platform::Button>().addClickHandler([&script] { script.OnDiceClick(); });
        // Child 0: its shadow; child 1: the cube that rolls and shows the face.
        auto& shadow = addImage(dice, "Shadow", faces.empty() ? nullptr : faces.front(), {0, -44});
        // Flattened under the dice: its shadow on the ground, whichever way it rolls.
        shadow.object().scale = {0.8f, 0.16f};
        shadow.color = {0.02f, 0.05f, 0.04f, 0.35f};
        shadow.blocksPresses = false;
        auto& cube = dice.createChild("Cube");
        auto& display = cube.add<platform::SpriteDisplay>();
        display.pixelsPerUnit = 1;
        if (!roll.empty()) display.sprite = roll.front();
        const auto frames = evenlyTimed(roll, kRollSeconds / static_cast<float>(roll.size()));
        cube.add<platform::Animator>().addState(
            {"Roll", kRollSeconds, true, {platform::AnimationTrack::sprites("", frames)}});
        script.Dice = dice;
      }};
}

}  // namespace layout
