#pragma once
// The sounds of a spin's suspense: the tension under a reel that spins on, the sting
// of the stop that lands a bonus or jackpot row and the soft fall of one that misses,
// and the note each icon of such a row lands with, rising from one icon to the next.

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix suspenseRise();
synth::Mix suspenseLand();
synth::Mix suspenseMiss();
inline constexpr int kTriggerNotes = 4;  // the second icon of a row to the fifth
synth::Mix triggerNote();                // the first of them
synth::Mix triggerNoteTake(int take);    // 0..kTriggerNotes - 1, each a step higher

}  // namespace art::sound
