#pragma once
// The game's music: a loop for each bonus screen (each its own key and tempo,
// a whole number of beats that joins without a seam) and the main-menu jingle.

#include "art/sound_synth.h"

namespace art::sound {

synth::Mix sunDanceLoop();      // sun pick: G major, bright marimba
synth::Mix frogPondLoop();      // frogs: D dorian, bouncy plucks
synth::Mix frogCarnivalLoop();  // frogs' second stage: E major, full samba
synth::Mix jaguarRunLoop();     // jaguar: A minor, driving and fast
synth::Mix rouletteLoop();      // roulette: B-flat major, rolling arpeggios
synth::Mix grandParadeLoop();   // dice and the award screens: C major, festive
synth::Mix introJingle();
synth::Mix menuLoop();     // the main menu after its intro: F major, an easy bossa
synth::Mix machineLoop();  // the machine between spins: E-flat major, a light groove

}  // namespace art::sound
