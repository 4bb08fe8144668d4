#pragma once
// The dice bonus: the screen shows the spin's line prize; a tap throws the dice,
// which falls rolling and lands on its face, and the prize becomes line prize x face.

#include <array>
#include <string_view>

#include "bonus/chance_screen.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace bonus {

class Bonus6Script : public ChanceScreen {
 public:
  // Entry f - 1 shows face f.
  std::array<platform::SpriteRef, 6> faces;
  // The dice control: its click calls OnDiceClick; child 1 rolls and shows the face.
  platform::ObjectHandle Dice;
  bool chosed = false;

  static constexpr float kFall = 5.0f;       // world units
  static constexpr float kFallStep = 0.08f;  // world units per step

  void OnDiceClick();

  std::string_view typeName() const override { return "Bonus6Script"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;

 private:
  // BonusText = the spin's line prize.
  void UpdateText();
  platform::Routine EndBonuss(platform::ObjectHandle p);
};

}  // namespace bonus
