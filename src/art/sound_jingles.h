#pragma once
// What a win sounds like by its size: a hit at the last reel stop, a jingle per
// banner that grows with the tier, the jackpot fanfare and the sting into a bonus round.

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix winSting();        // about 0.4 s: any win above the stake
synth::Mix bigWinJingle();    // under 2 s
synth::Mix hugeWinJingle();   // under 3.5 s
synth::Mix megaWinJingle();   // under 5 s
synth::Mix jackpotFanfare();  // over the award music
synth::Mix bonusEntrySting();

}  // namespace art::sound
