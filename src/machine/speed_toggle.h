#pragma once
// The spin-speed toggle beside the spin control: each press moves the player's spin
// speed on, normal -> quick -> turbo -> normal, saves it at once and shows it. The
// presentation reads the speed as each spin starts, so a change applies from the next.

#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "shell/player_choices.h"

namespace shell {
class GameManager;
}

namespace machine {

class SpeedToggle : public platform::Component {
 public:
  // By speed: normal, quick, turbo. The layout binds them and the Image beside this.
  std::array<platform::SpriteRef, 3> sprites;

  void OnClick();
  shell::SpinSpeed shown() const { return shown_; }

  std::string_view typeName() const override { return "SpeedToggle"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void show(shell::SpinSpeed speed);

  shell::GameManager* gm_ = nullptr;
  shell::SpinSpeed shown_ = shell::SpinSpeed::kNormal;
};

}  // namespace machine
