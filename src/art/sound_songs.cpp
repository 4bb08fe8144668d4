/*
 * Holds the background loops and the intro jingle as data: each function fills a Song with tempo,
 * reverb and parts, parses its phrases and hands it to render. Melodies are mostly written out in
 * full, while most chord and bass parts go through overBars, which repeats a one-bar pattern over
 * a progression. Drum grids last a bar or two and are repeated by render. A bar is 16 steps, and
 * full-length phrases must add up to 4 * beats for the parts to stay together. The loops are
 * rendered round the circle; the intro ends with a tail.
 */
#include "art/sound_songs.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "art/sound_instruments.h"
#include "art/sound_music.h"

namespace art::sound {
namespace {

using namespace synth;

// One bar pattern sung over a chord progression: "$1", "$2", ... in the pattern
// take the notes of each bar in turn.
std::string overBars(std::string_view pattern, std::initializer_list<std::vector<std::string_view>> bars) {
  // Works on plain text before any parsing: "$1/6 $2/2" over the bars {"G2", "D3"} and {"E2",
  // "B2"} gives "G2/6 D3/2 | E2/6 B2/2 | ". A substitute may be a whole chord such as "G4+B4+D5",
  // since it is pasted in unchanged.
  std::string out;
  for (const auto& bar : bars) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      // A '$' without a digit from 1 to 9 after it is copied as it stands, and parseNotes will
      // then reject the token.
      if (pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
        // The increment skips the digit as well as the '$'. Using at() makes a bar with too few
        // notes throw std::out_of_range instead of reading past its end.
        out += bar.at(static_cast<std::size_t>(pattern[++i] - '1'));
      } else {
        out += pattern[i];
      }
    }
    // The spaces keep the last token of one bar from joining the first of the next. The bar line
    // itself does not reset the length, so a pattern whose first token has no length would take
    // over the one that ended the bar before.
    out += " | ";
  }
  return out;
}

// A hit on the first step of a song and silence for the rest of it.
Phrase onceAtTop(int beats, int midi) { return parseHits("X" + std::string(4 * beats - 1, '.'), midi); }

// MIDI numbers for the drum grids, counted as parsePitch counts them: 33 is A1, 57 is A3, 64 is
// E4, 78 is F#5 and 98 is D7. Some songs below shift them by a few semitones to suit their key.
// The shaker and cymbal ignore pitch, so their grids pass 0.
constexpr int kSurdo = 33, kCongaHigh = 64, kCongaLow = 57, kTamborim = 78, kClave = 98, kWhistle = 100;
constexpr int kAgogoHigh = 83, kAgogoLow = 78;

}  // namespace

Mix sunDanceLoop() {
  // Sixteen beats are 64 steps, or four bars, about 8.9 s at 108 bpm. A step lasts 0.139 s, so a
  // swing of 0.12 makes every second sixteenth about 17 ms late.
  Song song{.bpm = 108, .beats = 16, .swing = 0.12};
  song.reverb = {.seconds = 1.4, .dampingHz = 6000};
  // The marimba's closing rest fills the fourth bar; without it the melody would be 62 steps long
  // and start again two steps before the chords and bass. Four chords in the pluck part and four
  // rows in the bass give the same four bars, so a change of harmony has to be made in both.
  song.parts = {
      {.instrument = marimba,
       .phrase = parseNotes("B4/2 D5 G5/3 F#5/1 E5/2 D5 B4 D5 | E5/2 G5 B5/4 A5/2 G5 E5/4 |"
                            "C5/2 E5 G5 A5 G5 E5 C5 E5 | D5/3 F#5/1 A5/4 F#5/2 E5 D5 -"),
       .gain = 0.9,
       .pan = 0.1,
       .reverbSend = 0.25,
       .echoSend = 0.12},
      {.instrument = pluck,
       .phrase =
           parseNotes(overBars("-/2 $1/2 - $1 - $1 - $1", {{"G4+B4+D5"}, {"G4+B4+E5"}, {"G4+C5+E5"}, {"F#4+A4+D5"}})),
       .gain = 0.35,
       .pan = -0.4,
       .reverbSend = 0.2},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/6 $2/2 $1/4 $3/4",
                                     {{"G2", "D3", "D2"}, {"E2", "B2", "B1"}, {"C3", "G2", "G2"}, {"D2", "A2", "A2"}})),
       .gain = 0.75,
       .reverbSend = 0.05},
      {.instrument = shaker, .phrase = parseHits("XoxoXoxoXoxoXoxo", 0), .gain = 0.22, .pan = 0.5, .reverbSend = 0.1},
      {.instrument = conga, .phrase = parseHits("....x.x.....x.xx", kCongaHigh), .gain = 0.4, .pan = -0.25},
      {.instrument = conga, .phrase = parseHits("x.......x..x....", kCongaLow), .gain = 0.45, .pan = -0.1},
      {.instrument = clave, .phrase = parseHits("x..x..x...x.x...", kClave), .gain = 0.2, .pan = 0.4},
  };
  return render(song, true, 101);
}

Mix frogPondLoop() {
  // Four bars in exactly 10 s. The swing is stronger than in the other loops bar the roulette's:
  // 0.18 of a 0.156 s step, or 28 ms.
  Song song{.bpm = 96, .beats = 16, .swing = 0.18};
  song.reverb = {.seconds = 1.8, .dampingHz = 4500};
  // The plucked string has the tune here, at full gain, and the marimba answers with chords off
  // the beat. The two agogo parts share one pan and never strike on the same step: the high bell
  // has steps 0, 4, 10 and 12, the low one 2, 6 and 8. They sound like one player with two bells,
  // so keep them apart when editing either grid.
  song.parts = {
      {.instrument = pluck,
       .phrase = parseNotes("D5/1 -/1 F5/1 -/1 A5/2 G5/1 F5/1 D5/2 -/2 C5/2 D5/2 |"
                            "B4/1 -/1 D5/1 -/1 G5/2 F5/1 E5/1 D5/2 B4/2 -/2 G4/2 |"
                            "F5/2 A5/2 C6/2 A5/1 G5/1 F5/2 E5/2 D5/4 |"
                            "E5/2 C5/2 A4/2 C5/1 E5/1 G5/3 E5/1 D5/4"),
       .gain = 1.0,
       .pan = 0.15,
       .reverbSend = 0.2,
       .echoSend = 0.15},
      {.instrument = marimba,
       .phrase = parseNotes(overBars("-/2 $1/2 -/2 $1/1 $1/1 -/2 $1/2 -/2 $1/2",
                                     {{"F4+A4+C5"}, {"F4+B4+D5"}, {"F4+A4+C5"}, {"E4+G4+C5"}})),
       .gain = 0.35,
       .pan = -0.35,
       .reverbSend = 0.25},
      {.instrument = bass,
       .phrase = parseNotes(overBars(
           "$1/3 $2/1 -/2 $3/2 $4/3 $2/1 -/2 $3/2",
           {{"D2", "D3", "A2", "C3"}, {"G2", "G3", "D3", "F3"}, {"D2", "D3", "A2", "C3"}, {"A2", "A3", "E3", "G3"}})),
       .gain = 0.8,
       .reverbSend = 0.05},
      {.instrument = surdo, .phrase = parseHits("o.......X.......", kSurdo), .gain = 0.6, .reverbSend = 0.05},
      {.instrument = tamborim, .phrase = parseHits("x.xx.x.x.xx.x.x.", kTamborim), .gain = 0.22, .pan = -0.45},
      {.instrument = agogo, .phrase = parseHits("x...x.....x.x...", kAgogoHigh), .gain = 0.18, .pan = 0.4},
      {.instrument = agogo, .phrase = parseHits("..x...x.x.......", kAgogoLow), .gain = 0.18, .pan = 0.4},
      {.instrument = shaker, .phrase = parseHits("oxoxoxoxoxoxoxox", 0), .gain = 0.16, .pan = 0.55},
  };
  return render(song, true, 202);
}

Mix frogCarnivalLoop() {
  // Shared by the song and the cymbal's onceAtTop, whose grid must be as long as the song. With 32
  // beats that is one hit and 127 rests; a shorter grid would repeat and crash in mid-song.
  constexpr int kBeats = 32;
  Song song{.bpm = 126, .beats = kBeats, .swing = 0.1};
  song.reverb = {.seconds = 1.6, .dampingHz = 6000};
  // Eight bars, with one row per bar in the pluck and bass tables. A note without a length takes
  // the last one given, as the F#5 closing the fourth bar of the lead lasts four steps from the
  // D#5/4 before it. The agogo pair forms a two-bar figure that render plays four times. The
  // whistle rests for 112 steps, which is seven bars, and so calls in the last bar to lead back to
  // the top.
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("G#5/2 B5 E6/4 D#6/2 B5 G#5/4 | C#6/2 B5 G#5 E5 G#5/4 -/4 |"
                            "A5/2 C#6 E6 C#6 B5 A5 F#5/4 | B5/3 A5/1 G#5/2 F#5 D#5/4 F#5 |"
                            "E5/2 G#5 B5 E6 F#6 E6 B5/4 | D#6/2 B5 G#5 B5 D#6/4 -/4 |"
                            "C#6/2 E6 C#6 A5 F#5 A5 C#6/4 | B5/2 A5 F#5 D#5 B4/4 -/4"),
       .gain = 0.85,
       .reverbSend = 0.25,
       .echoSend = 0.1},
      {.instrument = pluck,
       .phrase = parseNotes(overBars("$1/2 $1/1 $1/1 -/2 $1/2 -/1 $1/1 $1/2 -/2 $1/2", {{"E4+G#4+B4"},
                                                                                        {"E4+G#4+C#5"},
                                                                                        {"E4+A4+C#5"},
                                                                                        {"D#4+F#4+B4"},
                                                                                        {"E4+G#4+B4"},
                                                                                        {"D#4+G#4+B4"},
                                                                                        {"E4+A4+C#5"},
                                                                                        {"D#4+A4+B4"}})),
       .gain = 0.3,
       .pan = -0.4,
       .reverbSend = 0.15},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/4 -/2 $1/2 $2/4 -/2 $1/2", {{"E2", "B1"},
                                                                     {"C#2", "G#1"},
                                                                     {"A1", "E2"},
                                                                     {"B1", "F#2"},
                                                                     {"E2", "B1"},
                                                                     {"G#1", "D#2"},
                                                                     {"A1", "E2"},
                                                                     {"B1", "F#2"}})),
       .gain = 0.8,
       .reverbSend = 0.05},
      {.instrument = surdo, .phrase = parseHits("o.......X.......", kSurdo), .gain = 0.7, .reverbSend = 0.05},
      {.instrument = tamborim, .phrase = parseHits("x.xx.xx.x.xx.xx.", kTamborim), .gain = 0.25, .pan = -0.45},
      {.instrument = shaker, .phrase = parseHits("xoxXxoxXxoxXxoxX", 0), .gain = 0.2, .pan = 0.5},
      {.instrument = agogo,
       .phrase = parseHits("x.x...x...x.x...|................", kAgogoHigh),
       .gain = 0.2,
       .pan = 0.35},
      {.instrument = agogo,
       .phrase = parseHits("....x...x.......|x...x...x.x.x...", kAgogoLow),
       .gain = 0.2,
       .pan = 0.35},
      {.instrument = cymbal, .phrase = onceAtTop(kBeats, 0), .gain = 0.3, .pan = 0.2, .reverbSend = 0.2},
      {.instrument = whistle,
       .phrase = parseNotes("-/112 E7/2! -/2 E7/2! -/2 E7/4! -/4"),
       .gain = 0.12,
       .pan = -0.2,
       .reverbSend = 0.3},
  };
  return render(song, true, 303);
}

Mix jaguarRunLoop() {
  // No swing is set, so the sixteenths run even, at about 0.104 s each. The 32 beats make eight
  // bars, 13.3 s in all.
  Song song{.bpm = 144, .beats = 32};
  song.reverb = {.seconds = 1.2, .dampingHz = 5000};
  // One bar of the running figure, 16 notes of one step, used four times below. The trailing bar
  // line matters: the strings are joined directly, and without a separator "E4" would run into the
  // first note of the next bar and fail to parse.
  const std::string_view am = "A4/1 C5 E5 A5 E5 C5 A4 C5 E5 A5 C6 A5 E5 C5 A4 E4 |";
  // The pad carries the slow melody while the marimba runs beneath it in sixteenths and the bass
  // jumps between octaves. All three change chord by the bar in the same order, with A for two
  // bars, F, G, A for two bars, D and E. The closing E major pulls back to the A minor of the
  // first bar, which smooths the seam. The drum grids last one bar and play eight times.
  song.parts = {
      {.instrument = marimba,
       .phrase = parseNotes(std::string(am) + std::string(am) + "F4/1 A4 C5 F5 C5 A4 F4 A4 C5 F5 A5 F5 C5 A4 F4 C4 |" +
                            "G4/1 B4 D5 G5 D5 B4 G4 B4 D5 G5 B5 G5 D5 B4 G4 D4 |" + std::string(am) + std::string(am) +
                            "D4/1 F4 A4 D5 A4 F4 D4 F4 A4 D5 F5 D5 A4 F4 D4 A3 |" +
                            "E4/1 G#4 B4 E5 B4 G#4 E4 G#4 B4 E5 G#5 E5 B4 G#4 E4 B3"),
       .gain = 0.45,
       .pan = 0.3,
       .reverbSend = 0.15},
      {.instrument = pad,
       .phrase = parseNotes("A4/6 C5/2 E5/4 D5/4 | C5/4 B4/2 A4/2 E4/8 | F4/6 A4/2 C5/4 A4/4 | B4/4 D5/4 G5/8 |"
                            "A5/6 G5/2 E5/4 C5/4 | D5/4 C5/2 B4/2 A4/8 | F5/4 E5/2 D5/2 A4/8 | G#4/4 B4 E5 G#5"),
       .gain = 0.55,
       .pan = -0.15,
       .reverbSend = 0.3,
       .echoSend = 0.1},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/2 $1 $2 $1 $1 $1 $2 $1", {{"A2", "A3"},
                                                                   {"A2", "A3"},
                                                                   {"F2", "F3"},
                                                                   {"G2", "G3"},
                                                                   {"A2", "A3"},
                                                                   {"A2", "A3"},
                                                                   {"D2", "D3"},
                                                                   {"E2", "E3"}})),
       .gain = 0.7,
       .reverbSend = 0.03},
      {.instrument = surdo, .phrase = parseHits("X...o...X...o...", kSurdo), .gain = 0.65, .reverbSend = 0.05},
      {.instrument = conga, .phrase = parseHits("..x..xx...x..x.X", kCongaHigh), .gain = 0.4, .pan = -0.3},
      {.instrument = conga, .phrase = parseHits("x.....x.x.......", kCongaLow), .gain = 0.45, .pan = -0.15},
      {.instrument = tamborim, .phrase = parseHits("x.xx.x.xx.xx.x.x", kTamborim), .gain = 0.2, .pan = 0.45},
      {.instrument = shaker, .phrase = parseHits("XxxxXxxxXxxxXxxx", 0), .gain = 0.18, .pan = 0.55},
  };
  return render(song, true, 404);
}

Mix rouletteLoop() {
  // Four bars in about 8.3 s. This is the strongest swing in the file: 0.2 of a 0.129 s step,
  // which makes the odd sixteenths 26 ms late.
  Song song{.bpm = 116, .beats = 16, .swing = 0.2};
  song.reverb = {.seconds = 2.0, .dampingHz = 6500};
  // The marimba pattern climbs through the five notes of its row and back down twice a bar: $1 to
  // $5, then $4 to $2, eight steps in all. Since $1 is not repeated at the bottom, the figure
  // turns over without a stutter. Its notes on odd steps take the full swing. Conga, agogo and
  // clave are tuned away from the shared constants, to 59, 81 and 101.
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("D5/2 F5 Bb5 A5 Bb5/4 F5 | G5/2 Bb5 D6/4 C6/2 Bb5 G5/4 |"
                            "Eb5/2 G5 Bb5 G5 C6/3 Bb5/1 G5/4 | F5/2 A5 C6 A5 F5 Eb5 D5 C5"),
       .gain = 0.85,
       .pan = -0.1,
       .reverbSend = 0.3,
       .echoSend = 0.15},
      {.instrument = marimba,
       .phrase =
           parseNotes(overBars("$1/1 $2 $3 $4 $5 $4 $3 $2 $1 $2 $3 $4 $5 $4 $3 $2", {{"Bb3", "D4", "F4", "Bb4", "D5"},
                                                                                     {"G3", "Bb3", "D4", "G4", "Bb4"},
                                                                                     {"Eb4", "G4", "Bb4", "Eb5", "G5"},
                                                                                     {"F3", "A3", "C4", "F4", "A4"}})),
       .gain = 0.3,
       .pan = 0.35,
       .reverbSend = 0.2},
      {.instrument = bass,
       .phrase =
           parseNotes(overBars("$1/4 -/2 $2/2 $3/4 $2/4",
                               {{"Bb1", "F2", "Bb2"}, {"G1", "D2", "G2"}, {"Eb2", "Bb1", "Eb2"}, {"F1", "C2", "F2"}})),
       .gain = 0.8,
       .reverbSend = 0.05},
      {.instrument = conga, .phrase = parseHits("x..x..x.x..x..x.", kCongaLow + 2), .gain = 0.4, .pan = -0.3},
      {.instrument = agogo, .phrase = parseHits("x...x...x...x..x", kAgogoHigh - 2), .gain = 0.18, .pan = 0.4},
      {.instrument = clave, .phrase = parseHits("o.o.o.o.o.o.o.o.", kClave + 3), .gain = 0.15, .pan = 0.3},
      {.instrument = shaker, .phrase = parseHits("xoxoxoxoxoxoxoxo", 0), .gain = 0.18, .pan = 0.55},
  };
  return render(song, true, 505);
}

Mix grandParadeLoop() {
  // Sets the length of the song and of the cymbal's grid together, so the crash still comes once
  // per loop if the beats change. The written melodies would need new bars as well.
  constexpr int kBeats = 32;
  Song song{.bpm = 132, .beats = kBeats, .swing = 0.08};
  song.reverb = {.seconds = 1.8, .dampingHz = 6500};
  // Kept in a variable because two parts play it: the steel pan as written, and the marimba
  // through transpose, an octave lower. An edit here therefore changes both. Each bar adds up to
  // 16 steps; in the sixth, the final E5 takes its four steps from the C6/4 before it.
  const std::string lead =
      "E5/2 G5 C6/3 B5/1 C6/2 G5 E5/4 | A5/2 C6 E6/4 D6/2 C6 A5/4 | F5/2 A5 C6 F6 E6 C6 A5/4 |"
      "G5/2 B5 D6/3 C6/1 B5/2 A5 G5/4 | C6/2 E6 G6/3 E6/1 C6/2 G5 E5/4 | E6/2 D6 C6 A5 C6/4 E5 |"
      "F5/2 A5 D6/4 G5/2 B5 D6/4 | E6/3 D6/1 C6/4 G5/2 E5 C5/4";
  // The pluck pattern has room for two chords a bar, but only the seventh bar uses it, moving from
  // D minor to G while the bass goes from D2 to G2. The two surdos answer each other: the low one
  // on steps 0 and 8, the one five semitones higher on 4, 12 and 14. The whistle's rests place its
  // calls at steps 48 and 112, the starts of the fourth and eighth bars, and pad the phrase to the
  // full 128.
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes(lead),
       .gain = 0.8,
       .pan = 0.1,
       .reverbSend = 0.25,
       .echoSend = 0.08},
      {.instrument = marimba,
       .phrase = parseNotes(lead),
       .gain = 0.35,
       .pan = -0.25,
       .reverbSend = 0.2,
       .transpose = -12},
      {.instrument = pluck,
       .phrase = parseNotes(overBars("-/2 $1/2 -/1 $1/1 $1/2 -/2 $2/2 -/1 $2/1 $2/2", {{"E4+G4+C5", "E4+G4+C5"},
                                                                                       {"E4+A4+C5", "E4+A4+C5"},
                                                                                       {"F4+A4+C5", "F4+A4+C5"},
                                                                                       {"D4+G4+B4", "D4+G4+B4"},
                                                                                       {"E4+G4+C5", "E4+G4+C5"},
                                                                                       {"E4+A4+C5", "E4+A4+C5"},
                                                                                       {"D4+F4+A4", "D4+G4+B4"},
                                                                                       {"E4+G4+C5", "E4+G4+C5"}})),
       .gain = 0.3,
       .pan = -0.45,
       .reverbSend = 0.15},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/4 -/2 $2/2 $3/4 -/2 $2/2", {{"C2", "C3", "G2"},
                                                                     {"A1", "A2", "E2"},
                                                                     {"F2", "F3", "C3"},
                                                                     {"G1", "G2", "D2"},
                                                                     {"C2", "C3", "G2"},
                                                                     {"A1", "A2", "E2"},
                                                                     {"D2", "D3", "G2"},
                                                                     {"C2", "C3", "G2"}})),
       .gain = 0.8,
       .reverbSend = 0.05},
      {.instrument = surdo, .phrase = parseHits("o.......X.......", kSurdo), .gain = 0.7, .reverbSend = 0.05},
      {.instrument = surdo, .phrase = parseHits("....X.......X.X.", kSurdo + 5), .gain = 0.4, .reverbSend = 0.05},
      {.instrument = tamborim, .phrase = parseHits("x.xx.xx.x.xx.xx.", kTamborim + 2), .gain = 0.25, .pan = -0.45},
      {.instrument = shaker, .phrase = parseHits("xoxXxoxXxoxXxoxX", 0), .gain = 0.2, .pan = 0.5},
      {.instrument = agogo,
       .phrase = parseHits("x.x...x...x.x...|x.x.x...x.......", kAgogoHigh - 1),
       .gain = 0.2,
       .pan = 0.35},
      {.instrument = agogo,
       .phrase = parseHits("....x...x.....x.|....x.x...x.x.x.", kAgogoLow - 1),
       .gain = 0.2,
       .pan = 0.35},
      {.instrument = cymbal, .phrase = onceAtTop(kBeats, 0), .gain = 0.3, .pan = -0.2, .reverbSend = 0.2},
      {.instrument = whistle,
       .phrase = parseNotes("-/48 G7/2! -/2 G7/2! -/10 -/48 G7/2! -/2 G7/2! -/2 G7/4! -/4"),
       .gain = 0.1,
       .pan = 0.2,
       .reverbSend = 0.3},
  };
  return render(song, true, 606);
}

Mix introJingle() {
  // Two bars, 4 s at 120 bpm, and then 1.8 s for the last chord and the reverb to fade, since this
  // song ends instead of looping.
  Song song{.bpm = 120, .beats = 8, .swing = 0.05, .tailSeconds = 1.8};
  song.reverb = {.seconds = 1.8, .dampingHz = 6500};
  // Everything heads for step 24, 3 s in: the lead's high D6, the marimba's D major chord, the low
  // D2, a surdo stroke and the cymbal fall there together, and the whistle starts its call. The
  // tamborim rolls through steps 24 to 27 into its accent on step 28, where the whistle's long
  // blast begins. Moving the arrival means shifting all of these parts.
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("A4/1 D5 F#5 A5 D6/4 A5/2 B5 A5 F#5 | G5/2 A5 B5 C#6 D6/8!"),
       .gain = 0.9,
       .reverbSend = 0.3,
       .echoSend = 0.12},
      {.instrument = marimba,
       .phrase = parseNotes("D4+F#4+A4/4 -/4 D4+F#4+A4/2 -/2 D4+G4+B4/4 | E4+G4+C#5/4 -/4 F#4+A4+D5/8!"),
       .gain = 0.45,
       .pan = -0.3,
       .reverbSend = 0.25},
      {.instrument = bass, .phrase = parseNotes("D2/4 -/4 D2/2 -/2 G2/4 | A2/4 -/4 D2/8"), .gain = 0.8},
      {.instrument = surdo, .phrase = parseHits("X.......X.......|X.......X.......", kSurdo), .gain = 0.7},
      {.instrument = tamborim,
       .phrase = parseHits("x.xx.xx.x.xx.xx.|x.x.x.x.xxxxX...", kTamborim),
       .gain = 0.25,
       .pan = -0.45},
      {.instrument = shaker, .phrase = parseHits("xoxXxoxXxoxXxoxX|xoxXxoxXX.......", 0), .gain = 0.2, .pan = 0.5},
      {.instrument = cymbal,
       .phrase = parseHits("................|........X.......", 0),
       .gain = 0.35,
       .reverbSend = 0.2},
      {.instrument = whistle,
       .phrase = parseNotes("-/24 E7/1! -/1 E7/1! -/1 E7/4!"),
       .gain = 0.12,
       .pan = 0.25,
       .reverbSend = 0.3},
  };
  return render(song, false, 707);
}

// The main menu: F major, an easy bossa under the canopy, pads and a soft marimba.
Mix menuLoop() {
  // Eight bars, 19.2 s at 100 bpm. A step lasts 0.15 s, so the swing delays the odd sixteenths by
  // 21 ms.
  Song song{.bpm = 100, .beats = 32, .swing = 0.14};
  song.reverb = {.seconds = 2.0, .dampingHz = 5000};
  // The pad holds one chord through each bar: 16 steps make the instrument's note length 2.4 s.
  // The pluck plays close chords above it on steps 3, 6, 11 and 14, away from the main beats. The
  // pad, pluck and bass tables each have eight rows in the same bar order, so a new chord needs
  // the same row changed in all three, and usually the melody too.
  song.parts = {
      {.instrument = marimba,
       .phrase = parseNotes("A5/3 G5/1 F5/2 C5/2 D5/4 F5/4 | G5/3 F5/1 E5/2 C5/2 E5/4 -/4 |"
                            "F5/2 A5 C6/4 A5/2 G5 F5/4 | E5/3 D5/1 C5/4 -/8 |"
                            "A5/3 G5/1 F5/2 C5/2 D5/4 F5/4 | Bb5/3 A5/1 G5/2 E5/2 G5/4 -/4 |"
                            "A5/2 G5 F5 D5 C5/4 D5/4 | F5/8 -/8"),
       .gain = 0.8,
       .pan = 0.15,
       .reverbSend = 0.3,
       .echoSend = 0.15},
      {.instrument = pad,
       .phrase = parseNotes(overBars("$1/16", {{"F3+A3+C4+E4"},
                                               {"C3+E3+G3+Bb3"},
                                               {"Bb2+D3+F3+A3"},
                                               {"C3+E3+G3"},
                                               {"F3+A3+C4+E4"},
                                               {"G3+Bb3+D4+F4"},
                                               {"Bb2+D3+F3+A3"},
                                               {"F3+A3+C4"}})),
       .gain = 0.3,
       .reverbSend = 0.3},
      {.instrument = pluck,
       .phrase = parseNotes(overBars("-/3 $1/1 -/2 $1/2 -/3 $1/1 -/2 $1/2", {{"A4+C5+E5"},
                                                                             {"G4+Bb4+E5"},
                                                                             {"F4+A4+D5"},
                                                                             {"E4+G4+C5"},
                                                                             {"A4+C5+E5"},
                                                                             {"F4+Bb4+D5"},
                                                                             {"F4+A4+D5"},
                                                                             {"F4+A4+C5"}})),
       .gain = 0.25,
       .pan = -0.4,
       .reverbSend = 0.2},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/6 $2/2 $3/6 $2/2", {{"F2", "C3", "F2"},
                                                             {"C2", "G2", "C2"},
                                                             {"Bb1", "F2", "Bb1"},
                                                             {"C2", "G2", "C2"},
                                                             {"F2", "C3", "F2"},
                                                             {"G1", "D2", "G1"},
                                                             {"Bb1", "F2", "Bb1"},
                                                             {"F2", "C3", "F2"}})),
       .gain = 0.7,
       .reverbSend = 0.05},
      {.instrument = shaker, .phrase = parseHits("xoxoxoxoxoxoxoxo", 0), .gain = 0.14, .pan = 0.5, .reverbSend = 0.1},
      {.instrument = clave, .phrase = parseHits("x..x..x...x..x..", kClave), .gain = 0.16, .pan = 0.35},
      {.instrument = conga, .phrase = parseHits("......x.....x.x.", kCongaLow), .gain = 0.3, .pan = -0.2},
  };
  return render(song, true, 707);
}

// The machine between spins: E-flat major, a light samba groove that leaves room for the reels.
Mix machineLoop() {
  // Eight bars, about 16.6 s at 116 bpm, with a light swing of roughly 13 ms.
  Song song{.bpm = 116, .beats = 32, .swing = 0.1};
  song.reverb = {.seconds = 1.5, .dampingHz = 5500};
  // Space is left on purpose in the phrases: the lead rests for the first four steps of bars 1, 3
  // and 5 and for the last half of bar 8, and the marimba and bass patterns both end in four steps
  // of rest. No part uses an 'X' or a '!', so velocities stay at 0.78 or below, and the steel
  // pan's gain is lower than in the other songs here. An accent added to any part will stand out.
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("-/4 Bb5/2 G5 Eb5/4 F5/2 G5 | Ab5/4 G5/2 F5 Eb5/8 |"
                            "-/4 C6/2 Bb5 G5/4 Ab5/2 Bb5 | G5/4 F5/2 Eb5 F5/8 |"
                            "-/4 Bb5/2 G5 Eb5/4 F5/2 G5 | Ab5/4 C6/2 Bb5 Ab5/4 G5/4 |"
                            "F5/2 G5 Ab5 Bb5 C6/4 Bb5/4 | Eb6/8 -/8"),
       .gain = 0.6,
       .pan = 0.1,
       .reverbSend = 0.25,
       .echoSend = 0.1},
      {.instrument = marimba,
       .phrase = parseNotes(overBars("$1/2 -/2 $1/2 -/1 $1/1 -/2 $1/2 -/4", {{"Eb4+G4+Bb4"},
                                                                             {"Ab4+C5+Eb5"},
                                                                             {"C4+Eb4+G4"},
                                                                             {"Bb3+D4+F4"},
                                                                             {"Eb4+G4+Bb4"},
                                                                             {"Ab4+C5+Eb5"},
                                                                             {"F4+Ab4+C5"},
                                                                             {"Eb4+G4+Bb4"}})),
       .gain = 0.3,
       .pan = -0.35,
       .reverbSend = 0.2},
      {.instrument = bass,
       .phrase = parseNotes(overBars("$1/3 $2/1 -/2 $1/2 $3/3 $2/1 -/4", {{"Eb2", "Bb2", "G2"},
                                                                          {"Ab1", "Eb2", "C2"},
                                                                          {"C2", "G2", "Eb2"},
                                                                          {"Bb1", "F2", "D2"},
                                                                          {"Eb2", "Bb2", "G2"},
                                                                          {"Ab1", "Eb2", "C2"},
                                                                          {"F2", "C3", "Ab2"},
                                                                          {"Eb2", "Bb2", "G2"}})),
       .gain = 0.7,
       .reverbSend = 0.05},
      {.instrument = surdo, .phrase = parseHits("o.......x.......", kSurdo), .gain = 0.45, .reverbSend = 0.05},
      {.instrument = tamborim, .phrase = parseHits("x..x.x..x.x..x.x", kTamborim), .gain = 0.15, .pan = -0.45},
      {.instrument = agogo, .phrase = parseHits("x.....x...x.....", kAgogoLow), .gain = 0.13, .pan = 0.4},
      {.instrument = shaker, .phrase = parseHits("oxoxoxoxoxoxoxox", 0), .gain = 0.12, .pan = 0.55},
  };
  // Looping, so tailSeconds is not used and notes still ringing at the end carry over into the
  // first bar.
  return render(song, true, 808);
}

}  // namespace art::sound
