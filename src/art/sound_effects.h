#pragma once
// The game's sound effects: controls, reels, coins, bonus picks, the daily reward
// and the black cat. The reel whirr and the coin count loop without a seam.

#include <cstdint>

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix buttonClick();
synth::Mix linesChanged();
synth::Mix betChanged();
inline constexpr int kReelStopTakes = 5;
synth::Mix reelStop();              // take 0
synth::Mix reelStopTake(int take);  // 0..kReelStopTakes - 1: one a reel, each a little higher than the last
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
// A count-up's coins by the win's size: longer and denser from a win to a mega win.
synth::Mix coinRunWin();
synth::Mix coinRunBig();
synth::Mix coinRunHuge();
synth::Mix coinRunMega();
// What a returned stake counts to when the player asks for quiet returns.
synth::Mix softTickLoop();

// Coins falling over `seconds` from `start`, bright and scattered across the stereo field.
void coinShower(synth::Mix& mix, double start, double seconds, int count, double gain, std::uint64_t seed);

}  // namespace art::sound
