/*
 * Builds the win sounds by filling a Song with parsed text phrases and having render turn it into
 * a Mix that does not loop. The big, huge, mega and jackpot jingles start from winRun, which sets
 * the lead, its doubling, chords and bass; addDrums then appends the percussion, and some add
 * whistle or cymbal. Parts must be in the Song before render reads them. Coins, where a jingle has
 * them, are laid over the finished mix.
 */
#include "art/sound_jingles.h"

#include "art/sound_effects.h"
#include "art/sound_instruments.h"
#include "art/sound_music.h"

namespace art::sound {
namespace {

using namespace synth;

// Grids carry no pitch, so the drums are tuned here, in MIDI numbers as parsePitch counts them: 33
// is A1, 78 is F#5 and 83 is B5.
constexpr int kSurdo = 33, kTamborim = 78, kAgogo = 83;

// The band's rising run to a held chord: the shape every win jingle shares,
// longer and fuller as the tier grows.
Song winRun(double bpm, int beats, std::string_view lead, std::string_view chords, std::string_view bassLine) {
  Song song{.bpm = bpm, .beats = beats, .tailSeconds = 0.9};
  song.reverb = {.seconds = 1.6, .dampingHz = 7000};
  // The marimba thickens the lead an octave down. The four texts need not be equally long: render
  // drops notes that start at or after step 4 * beats, while one begun earlier can ring on into
  // the tail.
  song.parts = {
      {.instrument = steelPan, .phrase = parseNotes(lead), .gain = 0.9, .reverbSend = 0.3, .echoSend = 0.1},
      {.instrument = marimba, .phrase = parseNotes(lead), .gain = 0.4, .pan = -0.3, .transpose = -12},
      {.instrument = pluck, .phrase = parseNotes(chords), .gain = 0.4, .pan = 0.35},
      {.instrument = bass, .phrase = parseNotes(bassLine), .gain = 0.75},
  };
  return song;
}

void addDrums(Song& song, std::string_view surdo, std::string_view tamborim, std::string_view agogo) {
  // The synth:: prefix is needed because the parameters share the instruments' names and hide
  // them.
  song.parts.push_back(
      {.instrument = synth::surdo, .phrase = parseHits(surdo, kSurdo), .gain = 0.6, .reverbSend = 0.05});
  song.parts.push_back(
      {.instrument = synth::tamborim, .phrase = parseHits(tamborim, kTamborim), .gain = 0.24, .pan = -0.45});
  song.parts.push_back({.instrument = synth::agogo, .phrase = parseHits(agogo, kAgogo), .gain = 0.18, .pan = 0.4});
}

}  // namespace

Mix winSting() {
  Song song{.bpm = 180, .beats = 1, .tailSeconds = 0.3};
  song.reverb = {.seconds = 0.9, .dampingHz = 7000};
  song.parts = {
      {.instrument = steelPan, .phrase = parseNotes("G5/1 C6/3!"), .gain = 0.9, .reverbSend = 0.25},
      {.instrument = agogo, .phrase = parseHits("x.X.", kAgogo), .gain = 0.3, .pan = 0.3},
  };
  Mix mix = render(song, false, 51);
  // Added after render, so the coins pass through neither the song's reverb nor its high-pass.
  coinShower(mix, 0.05, 0.25, 4, 0.25, 52);
  return mix;
}

Mix bigWinJingle() {
  // At 150 bpm a step lasts 0.1 s. The lead reaches its long C6 at step 7, and the held chord
  // lands with the surdo accent at step 8, 0.8 s in.
  Song song = winRun(150, 3, "C5/1 E5 G5 C6/2! -/1 G5/1 C6/6!", "-/4 C4+E4+G4/2 -/2 C4+E4+G4+C5/6!", "C3/4 G2/2 C3/6");
  addDrums(song, "X...o.x.X.......", "x.xx.x.xX.......", "x.x.x...x.......");
  Mix mix = render(song, false, 61);
  coinShower(mix, 0.4, 0.8, 8, 0.25, 62);
  return mix;
}

Mix hugeWinJingle() {
  Song song = winRun(150, 6, "C5/1 E5 G5 C6 -/1 A5/1 C6 E6/2! D6/1 C6 D6/2 E6/1 G6/10!",
                     "C4+E4+G4/4 F4+A4+C5/4 G4+B4+D5/4 C4+E4+G4+C5/12!", "C3/4 F2/4 G2/4 C3/12");
  addDrums(song, "X...o.x.X...o.x.X...o.x.X.......", "x.xx.x.xx.xx.x.xx.xx.x.xX.......",
           "x...x.x...x.x...x...x.x.X.......");
  // Sixteen steps of rest bring the whistle in at 1.6 s, over the G6 that the lead holds from step
  // 14. The blasts fall on steps 16, 18 and 20.
  song.parts.push_back({.instrument = whistle,
                        .phrase = parseNotes("-/16 G7/1! -/1 G7/1! -/1 G7/4!"),
                        .gain = 0.1,
                        .pan = 0.3,
                        .reverbSend = 0.3});
  Mix mix = render(song, false, 71);
  coinShower(mix, 0.3, 2.2, 20, 0.25, 72);
  return mix;
}

Mix megaWinJingle() {
  Song song = winRun(150, 10,
                     "C5/1 E5 G5 C6 E5 G5 C6 E6 -/1 A5/1 C6 E6/2! D6/1 C6 D6/2 E6/1 G6/2! -/2 "
                     "E6/1 F6 G6 A6 G6/2 E6/2 G6/1 C7/12!",
                     "C4+E4+G4/4 A3+C4+E4/4 F4+A4+C5/4 G4+B4+D5/4 F4+A4+C5/4 G4+B4+D5/4 C4+E4+G4+C5/16!",
                     "C3/4 A2/4 F2/4 G2/4 F2/4 G2/4 C3/16");
  // One-bar grids: the song has 40 steps, so render plays the bar twice and then its first eight
  // steps.
  addDrums(song, "X...o.x.X...o.x.", "x.xx.x.xx.xx.x.x", "x...x.x...x.x...");
  song.parts.push_back(
      {.instrument = cymbal,
       .phrase = parseHits("X...............|................|................|...................X", 0),
       .gain = 0.35,
       .reverbSend = 0.3});
  song.parts.push_back({.instrument = whistle,
                        .phrase = parseNotes("-/24 G7/1! -/1 G7/1! -/1 G7/4! -/4 G7/1! -/1 G7/6!"),
                        .gain = 0.1,
                        .pan = 0.3,
                        .reverbSend = 0.3});
  Mix mix = render(song, false, 81);
  coinShower(mix, 0.3, 3.6, 36, 0.25, 82);
  return mix;
}

Mix jackpotFanfare() {
  Song song = winRun(132, 8, "G4/2 C5/1 E5 G5/4! E5/2 G5/2 C6/4! -/2 D6/1 E6 D6/2 C6/2 E6/2 G6/10!",
                     "C4+E4+G4/8 F4+A4+C5/8 G4+B4+D5/4 C4+E4+G4+C5/12!", "C3/8 F2/8 G2/4 C3/12");
  addDrums(song, "X.......X...o.x.", "x.xx.x.xx.xx.x.x", "x...x.x...x.x...");
  // The long run of rests keeps this to one crash. The grid outlasts the 32-step song, where a
  // grid of 16 would crash again at step 16.
  song.parts.push_back({.instrument = cymbal,
                        .phrase = parseHits("X...............|................|................|................|", 0),
                        .gain = 0.35,
                        .reverbSend = 0.3});
  Mix mix = render(song, false, 91);
  coinShower(mix, 2.4, 1.4, 16, 0.25, 92);
  return mix;
}

Mix bonusEntrySting() {
  // A jungle call and a drum roll that opens the door into the round.
  Song song{.bpm = 160, .beats = 3, .tailSeconds = 0.8};
  song.reverb = {.seconds = 1.4, .dampingHz = 6500};
  // Three beats are 12 steps. The whistle call is six steps long, so it sounds twice, and its
  // second B7 meets the bass note, the surdo and the tamborim accent on step 10, about 0.94 s in.
  song.parts = {
      {.instrument = whistle,
       .phrase = parseNotes("E7/1! -/1 E7/1! -/1 B7/2!"),
       .gain = 0.14,
       .pan = 0.2,
       .reverbSend = 0.3},
      {.instrument = synth::tamborim, .phrase = parseHits("xxxxxxxxxxX.....", kTamborim), .gain = 0.24, .pan = -0.4},
      {.instrument = synth::surdo, .phrase = parseHits("X.........X.....", kSurdo), .gain = 0.6},
      {.instrument = marimba, .phrase = parseNotes("-/8 G4/1 B4 D5 G5/6!"), .gain = 0.6, .reverbSend = 0.25},
      {.instrument = bass, .phrase = parseNotes("-/10 G2/6"), .gain = 0.6},
  };
  return render(song, false, 101);
}

}  // namespace art::sound
