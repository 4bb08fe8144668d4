#include "art/sound_rounds.h"

#include "art/sound_instruments.h"
#include "art/sound_music.h"
#include "art/sound_textures.h"

namespace art::sound {
namespace {

using namespace synth;

constexpr int kCongaLow = 57, kCongaHigh = 64, kClave = 98;

Song dryLoop(double bpm, int beats) {
  Song song{.bpm = bpm, .beats = beats};
  song.reverb = {.seconds = 0.6, .dampingHz = 5000};
  // Scales the whole reverb return: a part left at the default send of 0.2 ends up with 0.08 of
  // its level going through the room.
  song.reverbLevel = 0.4;
  song.echoFeedback = 0;
  return song;
}

}  // namespace

Mix jaguarPawsLoop() {
  // A gallop on the forest floor: paws in threes, leaves brushed between them. The pads'
  // thud and the body's whoosh sit between 300 Hz and 2 kHz, where a phone's speaker plays.
  Song song = dryLoop(150, 2);
  song.parts = {
      {.instrument = conga, .phrase = parseHits("X.x.x...X.x.x...", kCongaLow), .gain = 0.4, .reverbSend = 0.1},
      {.instrument = conga, .phrase = parseHits("....o.......o...", kCongaHigh), .gain = 0.3, .pan = 0.2},
      {.instrument = shaker, .phrase = parseHits(".xox.xox.xox.xox", 0), .gain = 0.25, .pan = -0.3},
  };
  Mix mix = render(song, true, 311);
  shapeTone(mix, 140, 0.7, -6);  // the drum's boom is lost on a phone anyway
  const double step = 60.0 / song.bpm / 4;
  constexpr int kPaws[] = {0, 2, 4, 8, 10, 12};
  std::uint64_t seed = 312;
  for (const int paw : kPaws) {
    const double accent = paw % 8 == 0 ? 1.0 : 0.75;
    mix.addAt(bandNoise(0.07, 900, 420, 1.6, 0.003, seed++), paw * step, 3.0 * accent, paw % 4 == 0 ? -0.15 : 0.15);
  }
  for (const int stride : {6, 14})
    mix.addAt(bandNoise(0.22, 450, 1700, 2.0, 0.12, seed++), stride * step, 1.6, stride == 6 ? 0.3 : -0.3);
  softenPeaks(mix, 8);
  return mix;
}

Mix rouletteSpinLoop() {
  // The wheel's pegs under the pointer: even ticks, two pitches, so the turn is heard.
  Song song = dryLoop(150, 2);
  // The ticks alternate every 0.1 s between MIDI 86 and 81, five semitones apart.
  song.parts = {
      {.instrument = clave, .phrase = parseHits("x.x.x.x.x.x.x.x.", kClave - 12), .gain = 0.35, .pan = 0.15},
      {.instrument = clave, .phrase = parseHits(".o.o.o.o.o.o.o.o", kClave - 17), .gain = 0.25, .pan = -0.15},
      {.instrument = shaker, .phrase = parseHits("oooooooooooooooo", 0), .gain = 0.12},
  };
  return render(song, true, 322);
}

Mix rouletteStop() {
  Song song{.bpm = 150, .beats = 1, .tailSeconds = 0.5};
  song.reverb = {.seconds = 0.9, .dampingHz = 6000};
  // Clave accent, conga and chord meet on step 3, 0.3 s in. The clave keeps the spin loop's higher
  // pitch.
  song.parts = {
      {.instrument = clave, .phrase = parseHits("x.xX", kClave - 12), .gain = 0.4},
      {.instrument = conga, .phrase = parseHits("...X", kCongaLow), .gain = 0.6},
      {.instrument = marimba, .phrase = parseNotes("-/3 C5+E5+G5/4!"), .gain = 0.5, .reverbSend = 0.25},
  };
  return render(song, false, 333);
}

Mix diceRattleLoop() {
  // Two wooden dice tumbling in a cup: each knock has the cup's hollow body under it.
  Song song = dryLoop(180, 2);
  song.parts = {
      {.instrument = shaker, .phrase = parseHits("XxoxXxoxXxoxXxox", 0), .gain = 0.35},
      {.instrument = clave, .phrase = parseHits("x..o.x...o..x.o.", kClave - 5), .gain = 0.25, .pan = 0.25},
      {.instrument = clave, .phrase = parseHits("..x...o.x...o..x", kClave - 9), .gain = 0.2, .pan = -0.25},
      {.instrument = conga, .phrase = parseHits("x...o...x...o...", kCongaHigh + 7), .gain = 0.3},
  };
  Mix mix = render(song, true, 344);
  const double step = 60.0 / song.bpm / 4;
  std::uint64_t seed = 345;
  for (const int knock : {0, 2, 3, 5, 6, 8, 9, 12, 14, 15})
    mix.addAt(bandNoise(0.05, 650, 380, 2.5, 0.002, seed++), knock * step, 1.4, knock % 2 == 0 ? 0.25 : -0.25);
  shapeTone(mix, 3500, 0.8, -6);
  return mix;
}

Mix diceLand() {
  Song song{.bpm = 240, .beats = 1, .tailSeconds = 0.4};
  song.reverb = {.seconds = 0.7, .dampingHz = 6000};
  // Two knocks 0.125 s apart. The clave's 91 lies between the two pitches of the rattle, 93 and
  // 89.
  song.parts = {
      {.instrument = conga, .phrase = parseHits("X.o.", kCongaHigh), .gain = 0.6},
      {.instrument = clave, .phrase = parseHits("X.x.", kClave - 7), .gain = 0.4, .pan = 0.2},
  };
  return render(song, false, 355);
}

}  // namespace art::sound
