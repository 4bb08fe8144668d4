#pragma once
// The about screen: how to play, in static texts of its layout, and a way back.

#include "platform/button.h"
#include "platform/component.h"

namespace shell {

class GameManager;

class AboutScree : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Button> BackButton;  // Esc presses it

  void OnBackButtonClick();

  std::string_view typeName() const override { return "AboutScree"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;
};

}  // namespace shell
