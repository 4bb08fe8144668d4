#pragma once
// The game's sound effects: controls, reels, coins, bonus picks, the daily reward
// and the black cat. The reel whirr and the coin count loop without a seam.

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix buttonClick();
synth::Mix linesChanged();
synth::Mix betChanged();
synth::Mix reelStop();
synth::Mix dailyReward();
synth::Mix frogPick();
synth::Mix badSun();
synth::Mix goodSun();
synth::Mix enterMachine();
synth::Mix catAdded();
synth::Mix catPrize();
synth::Mix catTopPrize();
synth::Mix reelSpinLoop();
synth::Mix coinCountLoop();

}  // namespace art::sound
