/*
 * Cycles the stored spin speed and shows it as a sprite. The choice store is the one source:
 * start() shows what it holds, and a click writes the next value, then reads the store back
 * instead of assuming the write took effect.
 */
#include "machine/speed_toggle.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace machine {

void SpeedToggle::start() {
  gm_ = runtime().findComponent<shell::GameManager>(names::kController);
  if (gm_) show(static_cast<shell::SpinSpeed>(gm_->Choices().read(shell::kSpinSpeedChoice)));
}

void SpeedToggle::OnClick() {
  if (!gm_) return;
  gm_->PlayButtonClick();
  shell::ChoiceStore& choices = gm_->Choices();
  // The remainder wraps the last speed to the first: with three sprites, 2 gives (2 + 1) % 3 = 0.
  const std::int32_t next = (choices.read(shell::kSpinSpeedChoice) + 1) % static_cast<std::int32_t>(sprites.size());
  if (!choices.write(shell::kSpinSpeedChoice, next))
    runtime().log().line(fmt::format("The spin speed {} could not be saved; the speed stays as it was", next));
  // What the next spin will read, saved or not.
  show(static_cast<shell::SpinSpeed>(choices.read(shell::kSpinSpeedChoice)));
}

void SpeedToggle::show(shell::SpinSpeed speed) {
  shown_ = speed;
  auto* image = object().get<platform::Image>();
  const auto index = static_cast<std::size_t>(speed);
  // A speed with no sprite leaves the previous picture in place, though shown_ has already
  // changed.
  if (image && index < sprites.size()) image->sprite = sprites[index];
}

void SpeedToggle::requireFields(platform::RequiredFields& need) const {
  need("the controller", gm_);
  need("sprites", sprites);
}

}  // namespace machine
