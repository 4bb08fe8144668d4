/*
 * Synthesises the suspense effects as one-shot mixes, in two ways. suspenseLand describes a Song
 * and leaves the mixing to render; the others place instrument voices and filtered noise into a
 * Mix by hand, at chosen times, gains and pans. Fixed seeds feed the noise and the instruments,
 * and each struck note in a hand-made mix takes its own.
 */
#include "art/sound_suspense.h"

#include <array>
#include <cmath>

#include "art/sound_instruments.h"
#include "art/sound_music.h"
#include "art/sound_textures.h"

namespace art::sound {

using namespace synth;

Mix suspenseRise() {
  // A drum roll that quickens and a whoosh that opens upward, for the 0.8 s a reel spins on.
  Mix mix = Mix::ofSeconds(1.1, false);
  Noise pick(601);
  double at = 0;
  for (int hit = 0; at < 1.0; ++hit) {
    const double x = at / 1.0;
    mix.addAt(conga({.hz = 300 + 180 * x, .velocity = 0.4 + 0.5 * x, .seed = 602 + static_cast<std::uint64_t>(hit)}),
              at, 0.5 + 0.4 * x, hit % 2 == 0 ? -0.2 : 0.2);
    // The gap shrinks from about 0.09 s to 0.04 s as x nears 1; at x = 0.5 it is 0.065 s plus up
    // to 0.004 s of jitter. It stays positive, so the loop ends.
    at += 0.09 - 0.05 * x + 0.004 * pick.uniform();
  }
  mix.add(bandNoise(1.1, 500, 3000, 2.5, 0.8, 603), 0, 1.2);
  const std::array notes{67.0, 69.0, 71.0, 72.0, 74.0};  // G4 up to D5, a step every fifth of a second
  for (std::size_t i = 0; i < notes.size(); ++i)
    mix.addAt(marimba({.hz = midiToHz(notes[i]), .velocity = 0.5 + 0.1 * static_cast<double>(i), .seed = 610 + i}),
              0.2 * static_cast<double>(i), 0.5);
  return mix;
}

Mix suspenseLand() {
  Song song{.bpm = 160, .beats = 2, .tailSeconds = 0.6};
  song.reverb = {.seconds = 1.4, .dampingHz = 7000};
  song.parts = {
      {.instrument = steelPan, .phrase = parseNotes("C6+E6+G6/8!"), .gain = 0.9, .reverbSend = 0.3},
      {.instrument = marimba, .phrase = parseNotes("C4+G4+C5/8!"), .gain = 0.5, .pan = -0.3},
      {.instrument = surdo, .phrase = parseHits("X.......", 33), .gain = 0.7},
      {.instrument = cymbal, .phrase = parseHits("X.......", 0), .gain = 0.25, .reverbSend = 0.3},
  };
  return render(song, false, 620);
}

Mix suspenseMiss() {
  Mix mix = Mix::ofSeconds(0.6, false);
  mix.add(marimba({.hz = midiToHz(67), .velocity = 0.45, .seed = 630}), 0, 0.6, -0.1);
  // Five semitones lower, softer and on the other side, which makes the pair fall.
  mix.addAt(marimba({.hz = midiToHz(62), .velocity = 0.35, .seed = 631}), 0.12, 0.5, 0.1);
  mix.add(bandNoise(0.4, 1500, 400, 2.0, 0.02, 632), 0, 0.25);
  return mix;
}

Mix triggerNote() { return triggerNoteTake(0); }

Mix triggerNoteTake(int take) {
  static constexpr std::array kNotes{72.0, 76.0, 79.0, 84.0};  // C5 E5 G5 C6
  // at() throws std::out_of_range for a take outside 0 to 3; a negative one becomes a huge index
  // and throws too.
  const double hz = midiToHz(kNotes.at(static_cast<std::size_t>(take)));
  Mix mix = Mix::ofSeconds(0.7, false);
  const auto seed = static_cast<std::uint64_t>(640 + 4 * take);
  mix.add(steelPan({.hz = hz, .velocity = 0.8, .seed = seed}), 0, 0.8);
  mix.add(marimba({.hz = hz / 2, .velocity = 0.6, .seed = seed + 1}), 0, 0.4, -0.2);
  // Must follow both notes: the reverb is computed from the mix as it stands, then its wet signal
  // is added on top.
  mix.add(reverb(mix, {.seconds = 0.9, .dampingHz = 6500, .preDelay = 0.01}), 0.2);
  return mix;
}

}  // namespace art::sound
