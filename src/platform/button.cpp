#include "platform/button.h"

#include "platform/runtime.h"

namespace platform {

void Button::click() { runtime().clickButton(*this); }

Color Button::currentTint() const {
  if (!interactable) return disabledTint;
  return pressedNow_ ? pressedTint : normalTint;
}

}  // namespace platform
