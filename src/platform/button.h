#pragma once
// A control: a press that goes down and comes up again on it calls its click
// handlers in the order they were added. Its hit area is its object's rect.

#include <functional>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"

namespace platform {

class Button : public Component {
 public:
  bool interactable = true;
  // False for a control the keys already work another way (the prize list's page arrows, which
  // the arrow keys turn): the focus never lands on it and it does not take those keys.
  bool takesFocus = true;
  // Multiply the colour of the Image on the same object, so a control looks pressed or disabled.
  Color normalTint = kWhite;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  void addClickHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  std::size_t clickHandlerCount() const { return handlers_.size(); }
  // Runs the handlers as a press would, the control last pressed included;
  // false, running nothing, when a press could not click it now.
  bool click();

  bool pressedNow() const { return pressedNow_; }
  Color currentTint() const;

  std::string_view typeName() const override { return "Button"; }
  bool needsTick() const override { return false; }

 private:
  friend class Runtime;
  std::vector<std::function<void()>> handlers_;
  bool pressedNow_ = false;
};

}  // namespace platform
