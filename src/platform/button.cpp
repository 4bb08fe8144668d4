/*
 * Refuses presses the control cannot take now and passes the rest to the runtime.
 */
#include "platform/button.h"

#include "platform/runtime.h"

namespace platform {

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  runtime().clickButton(*this);
  return true;
}

bool Button::longPress() {
  if (!longPress_ || !interactable || !isActiveAndEnabled()) return false;
  runtime().pressLong(*this);
  return true;
}

// Disabled wins over pressed, so a control switched off mid-press shows no pressed tint.
Color Button::currentTint() const {
  if (!interactable) return disabledTint;
  return pressedNow_ ? pressedTint : normalTint;
}

}  // namespace platform
