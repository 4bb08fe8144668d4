#pragma once
// The machine screen's controller: reels, labels, the line, bet and spin controls,
// the step-by-step presentation of a spin and the bad-luck display.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"

namespace shell {
class GameManager;
}

namespace machine {

class Manager;

class gManager : public platform::Component {
 public:
  Manager* m = nullptr;
  std::array<std::int32_t, 15> characters{};
  std::array<std::int32_t, 15> winners{};
  // Refers to the engine's array after every spin and pick; twelve zeros before.
  const std::array<std::int32_t, 12>* bonusValues = &kNoBonusValues;
  platform::Handle<platform::Label> CreditPlate;
  shell::GameManager* gm = nullptr;
  bool awardingSena = false;
  bool awardingJackpot = false;
  bool awardingBonus = false;

  std::string_view typeName() const override { return "gManager"; }

 protected:
  void start() override;

 private:
  static constexpr std::array<std::int32_t, 12> kNoBonusValues{};
};

}  // namespace machine
