#pragma once
// How a bonus round's prize is made, written under its prize once the round shows its
// result (the sun's after every pick): the values picked or drawn, the bonus multiplier
// the engine applies, the bet, and the product, in the player's language.
//
//   sun       (50 + 20 + 10) × BONUS 3 × BET 2 = 480, or SUNS 540 × ... past five suns
//   frog      150 × BONUS 3 × BET 2 = 900
//   jaguar    173 × BONUS 3 × BET 2 = 1038
//   roulette  50 × BONUS 2 × BET 2 × WHEEL 10 = 2000
//   dice      LINE PRIZE 40 × DICE 6 = 240

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "shell/translate.h"

namespace bonus {

// A round's figures as the engine holds them once its result is known.
struct RoundFigures {
  engine::SlotState round = engine::SlotState::BET;  // BONUS1..BONUS6; the frog's second stage is BONUS2's
  std::vector<std::int32_t> values;  // the sun's good suns; the frog's, jaguar's or wheel's base; the dice's face
  std::uint32_t multiplier = 0;      // the engine's bonusMultiplier
  std::uint32_t bet = 0;
  std::uint32_t wheel = 0;      // the roulette's multiplier
  std::uint32_t linePrize = 0;  // the dice's
  std::uint64_t prize = 0;      // what the round's prize label ends on
};

RoundFigures figuresOf(engine::SlotState round, const engine::Slot& slot);
// Empty when there is nothing to explain yet (no good sun; a zero multiplier or bet).
std::string prizeSum(const RoundFigures& figures, shell::Translate::Language language);

// Writes the sum into `Sum` whenever it changes: the sun's as it is picked, any other round's
// once `OverCue` shows, in the language of the label's Translate. Finds the round by the screen's
// component on its own object.
class PrizeSum : public platform::Component {
 public:
  platform::Handle<platform::Label> Sum;
  platform::ObjectHandle OverCue;

  std::string_view typeName() const override { return "PrizeSum"; }

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  engine::Slot* slot_ = nullptr;
  engine::SlotState round_ = engine::SlotState::BET;
};

}  // namespace bonus
