#pragma once
// A control: a press that goes down and comes up again on it calls its click
// handlers in the order they were added. Its hit area is its object's rect.
// A control with a long-press handler runs it instead once a press has been held
// on it for kLongPressSeconds; that press then clicks nothing when it comes up.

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

  static constexpr double kLongPressSeconds = 0.5;

  void addClickHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void setLongPressHandler(std::function<void()> handler) { longPress_ = std::move(handler); }
  std::size_t clickHandlerCount() const { return handlers_.size(); }
  // Runs the handlers as a press would, the control last pressed included;
  // false, running nothing, when a press could not click it now.
  bool click();
  // Runs the long-press handler as a held press would; false when there is none or no press could now.
  bool longPress();

  bool pressedNow() const { return pressedNow_; }
  Color currentTint() const;

  std::string_view typeName() const override { return "Button"; }
  bool needsTick() const override { return false; }

 private:
  friend class Runtime;
  std::vector<std::function<void()>> handlers_;
  std::function<void()> longPress_;
  bool pressedNow_ = false;
};

}  // namespace platform
