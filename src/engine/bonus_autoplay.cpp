/*
 * Steps a bonus round to its end by switching on the slot's state, which the picks themselves
 * change.
 */
#include "engine/bonus_autoplay.h"

namespace engine {

void playBonusTurn(Slot& slot) {
  switch (slot.getState()) {
    case SlotState::BET:
      break;
    case SlotState::BONUS1:
      // The state is tested before each pick, so the sweep stops at the pick that ends the round.
      for (std::uint32_t pos = 0; pos < 12 && slot.getState() == SlotState::BONUS1; ++pos) slot.bonus1Pick(pos);
      break;
    case SlotState::BONUS2:
      slot.bonus2Pick(2);
      if (slot.getState() == SlotState::BONUS3) slot.bonus3Pick(2);
      break;
    case SlotState::BONUS3:
      slot.bonus3Pick(2);
      break;
    case SlotState::BONUS4:
      slot.bonus4Pick();
      break;
    case SlotState::BONUS5:
      slot.bonus5Pick();
      break;
    case SlotState::BONUS6:
      slot.bonus6Pick();
      break;
  }
}

void playOutBonus(Slot& slot) {
  while (slot.getState() != SlotState::BET) playBonusTurn(slot);
}

}  // namespace engine
