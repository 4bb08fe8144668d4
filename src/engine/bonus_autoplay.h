#pragma once
// Bonus rounds played without a player, as the unattended simulator plays them.

#include "engine/slot.h"

namespace engine {

// One turn in a bonus state. Sun: picks 0, 1, 2 ... while the round lasts; frog: frog 2, then
// frog 2 of the follow-on round if it opens; jaguar, roulette, dice: their one pick. A stray
// follow-on frog state picks frog 2 too, so a loop of turns always comes back to BET.
void playBonusTurn(Slot& slot);

// Bonus turns until the engine is back in BET.
void playOutBonus(Slot& slot);

}  // namespace engine
