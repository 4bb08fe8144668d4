#pragma once
// The jaguar bonus: the engine draws 100 to 400 at once, and a jaguar runs left
// across three digit slots, uncovering the number from its units digit on.

#include <array>
#include <string_view>

#include "bonus/chance_screen.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace bonus {

class Bonus4Script : public ChanceScreen {
 public:
  std::array<platform::SpriteRef, 10> numbers;
  // Entry 0 takes the units digit: the rightmost slot, reached first.
  std::array<platform::ObjectHandle, 3> Spriteshows;
  platform::ObjectHandle Jaguar;

  static constexpr float kSpeed = 0.03f;  // world units per step
  static constexpr float kRunOut = 3.0f;  // world units after the last digit

  std::string_view typeName() const override { return "Bonus4Script"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;

 private:
  platform::Routine EndBonuss();
  // One of `stepsLeft` steps of the run to x `toX`; false when there is no jaguar.
  bool moveJaguar(float toX, int stepsLeft);
  void showDigit(int slot, char digit);
};

}  // namespace bonus
