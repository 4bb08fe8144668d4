#pragma once
// The chance rounds' own effects, played in time with their animations: the jaguar's
// paws while it runs, the wheel's ticking and its stop, the dice's rattle and landing.

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix jaguarPawsLoop();
synth::Mix rouletteSpinLoop();
synth::Mix rouletteStop();
synth::Mix diceRattleLoop();
synth::Mix diceLand();

}  // namespace art::sound
