#pragma once
// The roulette bonus: the wheel spins while the engine draws a multiplier of 1 to 24,
// and stops on its face 2 s later.

#include <array>
#include <string_view>

#include "bonus/chance_screen.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace bonus {

class Bonus5Script : public ChanceScreen {
 public:
  // Entry m - 1 shows multiplier m.
  std::array<platform::SpriteRef, 24> RouletteFaces;
  // The wheel: its animation player spins it until the draw is shown on its sprite display.
  platform::ObjectHandle Wheel;

  static constexpr double kSpinSeconds = 2;

  std::string_view typeName() const override { return "Bonus5Script"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;

 private:
  platform::Routine EndBonuss();
  // The wheel stands still on multiplier m's face.
  void stopWheel(int m);
};

}  // namespace bonus
