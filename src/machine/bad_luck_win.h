#pragma once
// The black cat's leap when a bad-luck prize is paid: shown by the machine screen,
// it plays its animation once through and then hides its own object.

#include <string_view>

#include "platform/animator.h"
#include "platform/component.h"

namespace machine {

inline constexpr std::string_view kBlackCatAnimation = "BlackCatDisappearing";

class BadLuckWin : public platform::Component {
 public:
  std::string_view typeName() const override { return "BadLuckWin"; }

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  platform::Animator* anim_ = nullptr;
};

}  // namespace machine
