#pragma once
// A small sequencer: phrases written as text, tiled over a song of whole beats,
// played by the instruments and mixed with reverb and echo. A looping song is
// rendered round a circle, so its last beat flows into its first.

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/sound_instruments.h"
#include "art/sound_synth.h"

namespace art::synth {

// Times are in sixteenth-note steps.
struct Note {
  double step = 0;
  double length = 2;
  int midi = 60;
  double velocity = 0.78;
  bool operator==(const Note&) const = default;
};

struct Phrase {
  std::vector<Note> notes;
  double steps = 0;  // the phrase's whole length, rests included
};

// Melodic text: tokens such as "C5", "F#4/4", "Bb3/1!", "C4+E4+G4/8", "-/2".
// A number after '/' is the length in steps and holds for the tokens after it
// (starting at 2); '!' accents, '?' softens, '-' rests, '+' stacks a chord,
// '|' marks a bar and is ignored. Throws std::invalid_argument naming a bad token.
Phrase parseNotes(std::string_view text);

// Drum grid, one step a character: 'X' accent, 'x' hit, 'o' ghost, '.' nothing;
// spaces and '|' are ignored. Every hit sounds `midi`.
Phrase parseHits(std::string_view grid, int midi);

struct Part {
  Instrument instrument = nullptr;
  Phrase phrase;
  double gain = 1.0;
  double pan = 0.0;
  double reverbSend = 0.2;
  double echoSend = 0.0;
  int transpose = 0;
};

struct Song {
  double bpm = 120;
  int beats = 16;
  double swing = 0.0;  // delay of every second sixteenth, as a fraction of a step
  std::vector<Part> parts{};
  ReverbSettings reverb{};
  double reverbLevel = 1.0;
  double echoBeats = 0.75;  // a dotted eighth
  double echoFeedback = 0.3;
  double tailSeconds = 1.5;  // extra room after the last beat when the song does not loop
  double highPassHz = 70;    // a phone cannot play below it; the rumble would only take headroom
};

// A phrase shorter than the song repeats to fill it. Timing and velocity are
// nudged by a seeded hand so the band does not sound like a machine.
Mix render(const Song& song, bool looping, std::uint64_t seed);

}  // namespace art::synth
