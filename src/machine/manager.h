#pragma once
// The machine screen's bridge to the engine: one paid spin for gManager, the trace
// of it in the log, the bonus templates and the hand-back of a bonus screen.
// It sits with gManager on the machine screen's object "Manager".

#include <cstdint>
#include <string_view>

#include "engine/slot.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace shell {
class GameManager;
}

namespace machine {

class gManager;

// The jackpot payout of levels 1 and 2, which an award screen shows; a level-3 payout goes onto the credit at once.
std::uint32_t jackpot12(const engine::Slot& slot);

class Manager : public platform::Component {
 public:
  // Found in start(): gm the machine's controller (gManager, beside it), gmm the game's (GameManager), slot its engine.
  engine::Slot* slot = nullptr;
  gManager* gm = nullptr;
  shell::GameManager* gmm = nullptr;
  platform::Template Bonus1;
  platform::Template Bonus2;
  platform::Template Bonus4;
  platform::Template Bonus5;
  platform::Template Bonus6;
  platform::ObjectHandle BetObjects;
  platform::Template JackpotBonus;
  platform::Template senaBonus;
  // The bonus or award screen created last; null once it has been handed back.
  platform::ObjectHandle currentBonus;

  std::int32_t onClickButton();
  // Writes the last grid into gm's characters and winners, which the presentation reads.
  void printSlot();
  // Called by a bonus or award screen when it hands back: destroys it and clears gm's award flags.
  void EndBonus();

  // Bonus switching. The award a spin won, sena before jackpot: false when it won neither.
  bool CreateAward(std::uint32_t senaPrize, std::uint32_t jackpot12);
  // The screen of a bonus state (the frog's for its follow-on stage too): false in BET.
  bool CreateBonusRound(engine::SlotState state);

  std::string_view typeName() const override { return "Manager"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  std::int32_t performOneSpin();
  // Sets `flag`, hides BetObjects for a bonus round, and creates the screen as a new root.
  bool createBonusScreen(const platform::Template& from, bool& flag, bool hideBetObjects);
};

}  // namespace machine
