/*
 * Synthesises each effect as a Mix by arithmetic alone, with no recorded sound. Some effects lay
 * voices into the mix at chosen times, gains and pans, taking them from the band's instruments or
 * from the sample-by-sample voices below, and add the room once the voices are in. Others describe
 * a Song, let render() play it and may scatter coins on top. The loops start from a looping Mix,
 * where pitches, patterns and filters have to close on themselves at the loop's length. Nothing is
 * kept between calls, and the seeds come from constants in the code.
 */
#include "art/sound_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "art/sound_instruments.h"
#include "art/sound_music.h"
#include "art/sound_textures.h"

namespace art::sound {
namespace {

using namespace synth;

// The seed comes before the hold time here but after it in NoteSpec, so the braces reorder the
// two. Callers that leave out `held` get the quarter second NoteSpec itself uses.
Voice play(Instrument instrument, double hz, double velocity, std::uint64_t seed, double held = 0.25) {
  return instrument({hz, velocity, held, seed});
}

// Only the first note of the text counts. A text that yields no note throws std::out_of_range, and
// a bad token throws from parseNotes.
double note(std::string_view name) { return midiToHz(parseNotes(name).notes.at(0).midi); }

// The reverb is computed from the mix as it stands at the call, so a voice added afterwards stays
// dry. Call it once, after the last voice.
void addRoom(Mix& mix, double wet, double seconds) {
  mix.add(reverb(mix, {.seconds = seconds, .dampingHz = 6000, .preDelay = 0.008}), wet);
}

// Coins heard over and over: 2-5 kHz cut by 7 dB where the ear is most sensitive.
void tame(Mix& mix) {
  const BiquadCoefficients cut = BiquadCoefficients::peaking(3200, 0.8, -7);
  for (auto* channel : {&mix.left(), &mix.right()}) {
    // A loop's end runs into its start. A filter starting from rest would give the first samples a
    // different history from the one they follow, and the seam would be heard.
    if (mix.looping()) {
      filterCircular(*channel, cut);
      continue;
    }
    // The filter remembers past samples, so each channel gets its own; a shared one would carry
    // the end of the left channel into the start of the right.
    Biquad filter(cut);
    for (double& x : *channel) x = filter.process(x);
  }
}

double frameSeconds(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

struct Key {
  double at;
  double value;
};

// A smooth curve through keys at positions 0..1.
double contour(std::initializer_list<Key> keys, double x) {
  // Keys must be non-empty and in rising order of `at`. Positions before the first key give its
  // value and positions after the last give the last value. Between two keys a half cosine eases
  // from one to the other: with keys {0, 0.8} and {0.3, 1.4}, x = 0.15 gives u = 0.5 and so 1.1.
  const Key* previous = keys.begin();
  for (const Key& key : keys) {
    if (x <= key.at) {
      // At the first key there is no earlier one to ease from, and the division below would be by
      // zero. The address test works because the loop takes keys by reference.
      if (&key == previous) return key.value;
      const double u = (x - previous->at) / (key.at - previous->at);
      return previous->value + (key.value - previous->value) * (0.5 - 0.5 * std::cos(std::numbers::pi * u));
    }
    previous = &key;
  }
  return previous->value;
}

// A cat's "mew-ow": a buzzy voice through three moving formants, the pitch
// rising then falling.
Voice meow(double baseHz, double seconds, std::uint64_t seed) {
  Voice voice(framesFor(seconds), 0.0);
  Oscillator source, vibrato;
  Noise breath(seed);
  Biquad f1, f2, f3, soften(BiquadCoefficients::lowPass(3200, 0.7));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double t = frameSeconds(i), x = t / seconds;
    // Formants move slowly, so new coefficients every 32 samples, about 0.7 ms, are enough and
    // spare the cost of working them out for each sample. The pass at i = 0 also sets the filters
    // before they are first used.
    if (i % 32 == 0) {
      f1.retune(BiquadCoefficients::bandPass(contour({{0, 320}, {0.25, 480}, {0.5, 850}, {0.8, 600}, {1, 380}}, x), 4));
      f2.retune(
          BiquadCoefficients::bandPass(contour({{0, 1800}, {0.25, 2300}, {0.5, 1500}, {0.8, 1000}, {1, 800}}, x), 6));
      f3.retune(BiquadCoefficients::bandPass(contour({{0, 2900}, {0.5, 2700}, {1, 2500}}, x), 8));
    }
    // The vibrato waits 0.12 s and then grows to 1.8 % either way, so the cry starts on a steady
    // pitch.
    const double wobble = 1.0 + 0.018 * rampIn(t - 0.12, 0.15) * vibrato.sine(5.5);
    const double hz = baseHz * contour({{0, 0.8}, {0.3, 1.4}, {0.65, 1.1}, {1, 0.7}}, x) * wobble;
    const double s = source.saw(hz) + 0.08 * breath.next();
    const double y = soften.process(f1.process(s) + 0.8 * f2.process(s) + 0.35 * f3.process(s));
    // Full level up to 60 % of the length, then a squared fall to zero: x = 0.8 leaves 0.5
    // squared, a quarter. The two pieces meet at 1, so the level does not jump.
    const double tail = x < 0.6 ? 1.0 : std::pow(1.0 - (x - 0.6) / 0.4, 2.0);
    voice[i] = y * rampIn(t, 0.05) * (0.4 + 0.6 * rampIn(t, 0.1)) * tail;
  }
  fadeOut(voice, 0.01);
  return voice;
}

// A brassy "wah": the filter opens on the attack and closes again, as a muted horn does.
Voice wah(double hz, double seconds, bool sadEnding) {
  const Adsr env{0.02, 0.2, 0.8, 0.06};
  // The envelope decides the length, since its release goes on after `seconds` is over.
  Voice voice(framesFor(env.length(seconds)), 0.0);
  Oscillator saw, square, vibrato;
  Biquad mute;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // During the release t passes `seconds`. Without the cap at 1, the power of 1.5 below would be
    // taken of a negative number, and the NaN would stay in the filter.
    const double t = frameSeconds(i), x = std::min(1.0, t / seconds);
    if (i % 16 == 0) {
      // The cutoff lies between 350 and 1850 Hz. Once the attack is over, halfway through the note
      // gives 350 + 1500 * 0.354, about 880 Hz.
      mute.retune(BiquadCoefficients::lowPass(350 + 1500 * rampIn(t, 0.05) * std::pow(1.0 - x, 1.5), 2.5));
    }
    double pitch = hz;
    // The droop grows with the square of the position: 1 % flat at the middle and 4 %, about 0.7
    // of a semitone, at the end. E4 sinks from 330 to 316 Hz.
    if (sadEnding) pitch *= (1.0 + 0.03 * rampIn(t - 0.1, 0.1) * vibrato.sine(6.0)) * (1.0 - 0.04 * x * x);
    const double y = 0.6 * saw.saw(pitch) + 0.4 * square.pulse(pitch, 0.3);
    voice[i] = mute.process(y) * env.at(t, seconds);
  }
  return voice;
}

// A frog's croak: a low buzz chopped by the throat into fast pulses.
Voice croak(double hz, double seconds, double formantHz) {
  Voice voice(framesFor(seconds), 0.0);
  Oscillator buzz, throat;
  Biquad low(BiquadCoefficients::bandPass(formantHz, 3)), high(BiquadCoefficients::bandPass(formantHz * 2.3, 4));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double t = frameSeconds(i);
    // Cubing the raised sine narrows each pulse and widens the gaps: at the sine's midpoint only
    // 0.125 passes. At 34 pulses a second, a croak of 0.09 s has three.
    const double chop = std::pow(0.5 + 0.5 * throat.sine(34.0), 3.0);
    const double s = buzz.saw(hz * (1.0 + 0.15 * t / seconds)) * chop;
    // The second ramp runs on the time left, which turns a fade-in into a fade-out over the last
    // 20 ms.
    voice[i] = (low.process(s) + 0.6 * high.process(s)) * rampIn(t, 0.008) * rampIn(seconds - t, 0.02);
  }
  return voice;
}

// A water drop: a sine gliding up fast.
Voice bloop(double fromHz, double toHz, double seconds) {
  Voice voice(framesFor(seconds), 0.0);
  Oscillator tone;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double t = frameSeconds(i);
    // The glide moves by equal ratios, as the ear hears pitch, and arrives at 60 % of the length.
    // From 500 to 1500 Hz in 0.12 s, it passes 866 Hz at 36 ms and holds 1500 Hz from 72 ms on.
    const double hz = fromHz * std::pow(toHz / fromHz, std::min(1.0, t / (0.6 * seconds)));
    voice[i] = tone.sine(hz) * rampIn(t, 0.002) * std::exp(-t / (0.3 * seconds));
  }
  // The decay still leaves about 4 % of the level at the end, which would click if cut there.
  fadeOut(voice, 0.01);
  return voice;
}

}  // namespace

// Coins falling over `seconds`, bright and scattered across the stereo field.
void coinShower(Mix& mix, double start, double seconds, int count, double gain, std::uint64_t seed) {
  static constexpr std::array kPitches{1760.0, 1975.5, 2217.5, 2637.0, 2960.0, 3322.4};
  Noise pick(seed);
  for (int i = 0; i < count; ++i) {
    // Each coin has its own slot and lands somewhere in its first 60 %, so the coins stay in order
    // and neither bunch up nor fall in step. Twelve coins in one second have slots of 83 ms and
    // land 33 to 133 ms apart.
    const double at = start + seconds * (i + 0.6 * pick.uniform()) / count;
    // The index stays inside the table because uniform() is taken to lie from 0 up to, but not
    // including, 1.
    const double hz = kPitches[static_cast<std::size_t>(pick.uniform() * kPitches.size())];
    mix.addAt(play(coin, hz, 0.6 + 0.4 * pick.uniform(), seed + i), at, gain, 1.2 * pick.uniform() - 0.6);
  }
}

Mix buttonClick() {
  Mix mix = Mix::ofSeconds(0.12, false);
  mix.add(play(clave, 1800, 0.9, 1), 0, 1.0);
  mix.addAt(play(clave, 3200, 0.6, 2), 0.002, 0.3, 0.2);
  addRoom(mix, 0.1, 0.3);
  return mix;
}

Mix linesChanged() {
  Mix mix = Mix::ofSeconds(0.45, false);
  mix.add(play(marimba, note("E6"), 0.8, 1), 0, 0.9, -0.15);
  mix.addAt(play(marimba, note("A6"), 0.9, 2), 0.055, 0.9, 0.15);
  mix.addAt(play(shaker, 0, 0.5, 3), 0.0, 0.3, 0.4);
  addRoom(mix, 0.15, 0.5);
  return mix;
}

Mix betChanged() {
  Mix mix = Mix::ofSeconds(0.45, false);
  mix.add(play(marimba, note("G4"), 0.7, 1), 0, 1.1);
  mix.add(play(coin, 2200, 0.9, 2), 0, 0.55, -0.2);
  mix.addAt(play(coin, 2960, 0.7, 3), 0.028, 0.45, 0.25);
  addRoom(mix, 0.12, 0.5);
  // Comes after the room, so the cut covers the coins' reverb as well as the coins.
  tame(mix);
  return mix;
}

Mix reelStop() { return reelStopTake(0); }

Mix reelStopTake(int take) {
  // `settle` is the time in seconds from the landing to the first tick of the detent.
  struct Take {
    double bodyHz, knockHz, settle;
  };
  // One row a reel, rising in pitch. Raising kReelStopTakes without adding a row still compiles,
  // but leaves a take filled with zeros.
  static constexpr std::array<Take, kReelStopTakes> kTakes{
      {{190, 1580, 0.036}, {200, 1650, 0.032}, {212, 1760, 0.028}, {224, 1850, 0.03}, {238, 1960, 0.03}}};
  // A take outside the table throws std::out_of_range. A negative one does too, as the cast turns
  // it into a huge index.
  const Take& t = kTakes.at(static_cast<std::size_t>(take));
  // The strokes below add 1 to 5, so steps of ten keep the seeds of one take apart from those of
  // the next.
  const auto seed = static_cast<std::uint64_t>(10 * take);
  Mix mix = Mix::ofSeconds(0.3, false);
  // The reel lands: a wooden body around 200 Hz and a knock at 1.5-3 kHz, both
  // within what a phone's speaker plays, a little weight below for larger ones,
  // and the detent settling.
  Voice body(framesFor(0.25), 0.0), weight(framesFor(0.2), 0.0);
  Oscillator tone, overtone, low;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const double at = frameSeconds(i);
    // The pitch starts 40 % high and drops within a few hundredths of a second, which is heard as
    // a blow: take 0 goes from 266 Hz through 218 Hz at 10 ms towards 190 Hz.
    const double hz = t.bodyHz * (1.0 + 0.4 * std::exp(-at / 0.01));
    body[i] = (tone.sine(hz) + 0.35 * overtone.sine(2.03 * hz)) * std::exp(-at / 0.045) * rampIn(at, 0.001);
    // `weight` is the shorter voice, 0.2 s against 0.25 s, so the shared loop must stop writing it
    // early.
    if (i < weight.size()) weight[i] = low.sine(95) * std::exp(-at / 0.03) * rampIn(at, 0.002);
  }
  fadeOut(body, 0.02);
  fadeOut(weight, 0.02);
  mix.add(body, 0, 0.5);
  mix.add(weight, 0, 0.08);
  // The highest take gives 1.05 * 238 = 249.9 Hz, so there is no space left to raise its bodyHz.
  mix.add(play(conga, 1.05 * t.bodyHz, 0.95, seed + 1), 0, 0.35);  // the body stays under 250 Hz
  mix.addAt(play(clave, t.knockHz, 0.9, seed + 2), 0.002, 0.9);
  mix.addAt(play(clave, 1.67 * t.knockHz, 0.6, seed + 5), 0.003, 0.4, 0.1);
  mix.addAt(play(clave, 2500, 0.4, seed + 3), t.settle, 0.12, 0.2);
  mix.addAt(play(clave, 2400, 0.3, seed + 4), t.settle + 0.024, 0.08, -0.2);
  addRoom(mix, 0.08, 0.4);
  // Heard five times a spin: the knock's first crest is rounded, so the limiter stays out of it.
  softenPeaks(mix, 12);
  return mix;
}

Mix dailyReward() {
  // A beat lasts 0.4 s and a step 0.1 s. The phrases fill the 16 steps: a run of six single steps,
  // then the long top note and the chord together on step 6, at 0.6 s.
  Song song{.bpm = 150, .beats = 4, .tailSeconds = 1.1};
  song.reverb = {.seconds = 1.8, .dampingHz = 7000};
  song.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("C5/1 E5 G5 C6 E6 G6 C7/10!"),
       .gain = 0.9,
       .reverbSend = 0.3,
       .echoSend = 0.1},
      {.instrument = marimba,
       .phrase = parseNotes("C4/1 E4 G4 C5 E5 G5 C6/10!"),
       .gain = 0.45,
       .pan = -0.3,
       .reverbSend = 0.2},
      {.instrument = pluck, .phrase = parseNotes("-/6 C4+E4+G4+C5/10!"), .gain = 0.4, .pan = 0.35},
      {.instrument = bass, .phrase = parseNotes("-/6 C2/10"), .gain = 0.7},
      {.instrument = tamborim, .phrase = parseHits("xxxxxxX.........", 78), .gain = 0.25, .pan = -0.45},
      {.instrument = cymbal, .phrase = parseHits("......X.........", 0), .gain = 0.3, .reverbSend = 0.2},
      {.instrument = whistle,
       .phrase = parseNotes("-/8 G7/1! -/1 G7/1! -/1 G7/4!"),
       .gain = 0.1,
       .pan = 0.3,
       .reverbSend = 0.3},
  };
  Mix mix = render(song, false, 11);
  // The coins begin at 0.6 s, with the chord on step 6; a new tempo has to move them too.
  coinShower(mix, 0.6, 1.0, 12, 0.3, 12);
  // Shapes the finished mix, so the coins are included.
  shapeTone(mix, 3500, 0.8, -8);
  return mix;
}

Mix frogPick() {
  Mix mix = Mix::ofSeconds(0.45, false);
  mix.add(bloop(500, 1500, 0.12), 0, 0.7);
  // The first croak ends at 0.16 s, before the second starts at 0.19 s, so they sound like two
  // calls, the later one higher.
  mix.addAt(croak(140, 0.09, 700), 0.07, 0.9, -0.15);
  mix.addAt(croak(180, 0.11, 900), 0.19, 0.9, 0.15);
  addRoom(mix, 0.15, 0.6);
  return mix;
}

Mix badSun() {
  Mix mix = Mix::ofSeconds(1.05, false);
  const std::array steps{note("G4"), note("F#4"), note("F4")};
  for (std::size_t i = 0; i < steps.size(); ++i)
    mix.addAt(wah(steps[i], 0.12, false), 0.16 * static_cast<double>(i), 0.8);
  // The three short notes start 0.16 s apart, so 0.48 s is the fourth place in the same rhythm.
  // The last semitone down is the long, sagging one.
  mix.addAt(wah(note("E4"), 0.42, true), 0.48, 0.9);
  mix.add(play(conga, 150, 0.8, 1), 0, 0.3);
  addRoom(mix, 0.15, 0.8);
  return mix;
}

Mix goodSun() {
  // Eight steps of 94 ms. The run reaches its top note on step 3, where the coin and the shaker's
  // accent join it.
  Song song{.bpm = 160, .beats = 2, .tailSeconds = 0.45};
  song.reverb = {.seconds = 1.4, .dampingHz = 7000};
  song.parts = {
      {.instrument = steelPan, .phrase = parseNotes("G5/1 B5 D6 G6/5!"), .gain = 0.9, .reverbSend = 0.3},
      {.instrument = marimba, .phrase = parseNotes("G4/1 B4 D5 G5/5!"), .gain = 0.4, .pan = -0.3},
      {.instrument = coin, .phrase = parseNotes("-/3 D7/1 G7/4"), .gain = 0.2, .pan = 0.4, .reverbSend = 0.3},
      {.instrument = shaker, .phrase = parseHits("xxxX....", 0), .gain = 0.2, .pan = 0.5},
  };
  return render(song, false, 21);
}

Mix enterMachine() {
  // Eight steps of 0.1 s. The top note, the chord, the drum and the cymbal meet on step 3, at 0.3
  // s.
  Song song{.bpm = 150, .beats = 2, .tailSeconds = 0.6};
  song.reverb = {.seconds = 1.5, .dampingHz = 6500};
  song.parts = {
      {.instrument = steelPan, .phrase = parseNotes("D5/1 F#5 A5 D6/5!"), .gain = 0.9, .reverbSend = 0.3},
      {.instrument = marimba, .phrase = parseNotes("-/3 D4+F#4+A4+D5/5!"), .gain = 0.5, .pan = -0.3},
      {.instrument = tamborim, .phrase = parseHits("xxx.....", 78), .gain = 0.3, .pan = -0.4},
      {.instrument = shaker, .phrase = parseHits("xxxX....", 0), .gain = 0.25, .pan = 0.5},
      {.instrument = surdo, .phrase = parseHits("...X....", 33), .gain = 0.6},
      {.instrument = cymbal, .phrase = parseHits("...X....", 0), .gain = 0.2, .reverbSend = 0.2},
  };
  return render(song, false, 31);
}

Mix catAdded() {
  Mix mix = Mix::ofSeconds(0.75, false);
  mix.add(meow(540, 0.62, 1), 0, 1.0);
  // Struck just before the meow ends at 0.62 s, while its tail is almost gone, so the quiet bell
  // is not covered.
  mix.addAt(play(agogo, note("E6"), 0.5, 2), 0.6, 0.15, 0.3);
  addRoom(mix, 0.2, 0.8);
  return mix;
}

Mix catPrize() {
  Mix mix = Mix::ofSeconds(1.7, false);
  mix.add(meow(560, 0.6, 1), 0, 1.0, -0.1);
  const std::array notes{note("C6"), note("E6"), note("G6"), note("C7")};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double k = static_cast<double>(i);
    // The four notes climb from 0.55 s, over the end of the meow, and move from the centre to the
    // right. The last falls at 0.76 s, as the coins begin.
    mix.addAt(play(marimba, notes[i], 0.85, 10 + i), 0.55 + 0.07 * k, 0.7, 0.1 * k);
  }
  coinShower(mix, 0.75, 0.4, 4, 0.3, 20);
  addRoom(mix, 0.25, 1.2);
  shapeTone(mix, 3500, 0.8, -8);
  return mix;
}

Mix catTopPrize() {
  Mix mix = Mix::ofSeconds(3.6, false);  // the band's fanfare rings out in full
  // Two cats in harmony, then the whole band.
  mix.add(meow(480, 0.9, 1), 0, 0.9, -0.35);
  // 720 Hz is one and a half times 480 Hz, a perfect fifth, and both cats follow the same pitch
  // curve, so the interval roughly holds as they slide.
  mix.addAt(meow(720, 0.85, 2), 0.12, 0.7, 0.35);
  // Four beats take 1.6 s and the tail 1.2 s. Started 0.8 s into the mix, the fanfare ends at 3.6
  // s, exactly the mix's length, so a change to tempo, beats or tail has to change that too.
  Song fanfare{.bpm = 150, .beats = 4, .tailSeconds = 1.2};
  fanfare.reverb = {.seconds = 2.2, .dampingHz = 7000};
  fanfare.parts = {
      {.instrument = steelPan,
       .phrase = parseNotes("C5/1 E5 G5 C6 E6 G6 C7/10!"),
       .gain = 0.9,
       .reverbSend = 0.3,
       .echoSend = 0.12},
      {.instrument = steelPan, .phrase = parseNotes("-/6 E6+G6/10!"), .gain = 0.5, .pan = 0.3, .reverbSend = 0.3},
      {.instrument = marimba, .phrase = parseNotes("C4/1 E4 G4 C5 E5 G5 C6/10!"), .gain = 0.45, .pan = -0.3},
      {.instrument = pluck, .phrase = parseNotes("-/6 C4+E4+G4+C5/10!"), .gain = 0.4, .pan = 0.35},
      {.instrument = bass, .phrase = parseNotes("-/6 C2/10"), .gain = 0.8},
      {.instrument = surdo, .phrase = parseHits("......X.........", 33), .gain = 0.7},
      {.instrument = tamborim, .phrase = parseHits("xxxxxxX.........", 78), .gain = 0.25, .pan = -0.45},
      {.instrument = cymbal, .phrase = parseHits("......X.........", 0), .gain = 0.4, .reverbSend = 0.3},
      {.instrument = whistle,
       .phrase = parseNotes("-/8 G7/1! -/1 G7/1! -/1 G7/4!"),
       .gain = 0.12,
       .pan = 0.3,
       .reverbSend = 0.3},
  };
  mix.add(render(fanfare, false, 41), 1.0, static_cast<std::ptrdiff_t>(framesFor(0.8)));
  coinShower(mix, 1.3, 1.4, 18, 0.3, 42);
  shapeTone(mix, 3500, 0.8, -8);
  return mix;
}

Mix reelSpinLoop() {
  // One second, so every periodic part fits a whole number of cycles.
  Mix mix = Mix::ofSeconds(1.0, true);
  Voice whirr(mix.frames(), 0.0), hum(mix.frames(), 0.0);
  Noise noise(51);
  for (double& x : whirr) x = noise.next();
  // Filtered round the circle, so the noise at the loop's end leads into its start.
  filterCircular(whirr, BiquadCoefficients::bandPass(900, 0.9));
  filterCircular(whirr, BiquadCoefficients::lowPass(2200));  // a motor's whirr, not a hiss
  Oscillator wobble, motor, overtone;
  for (std::size_t i = 0; i < whirr.size(); ++i) {
    // 10, 100 and 200 Hz each finish whole cycles in the one second. A frequency such as 100.5 Hz
    // would stop mid-cycle and click at every repeat.
    whirr[i] *= 0.8 + 0.2 * wobble.sine(10.0);
    hum[i] = motor.triangle(100.0) + 0.3 * overtone.sine(200.0);  // odd harmonics reach a phone's speaker
  }
  mix.add(whirr, 0, 0.35);
  mix.add(hum, 0, 0.08);
  // Symbols flicking past: a soft tick that wanders in pitch over a wooden knock, so a
  // thousand spins do not drill one bright note into the ear.
  constexpr int kClicks = 24;
  // Six ticks against four knocks repeat together after twelve clicks, so 24 clicks hold the
  // pattern twice and the loop restarts it in step. Keep kClicks a multiple of both lengths.
  static constexpr std::array kTicks{1250.0, 1420.0, 1180.0, 1530.0, 1330.0, 1460.0};
  static constexpr std::array kKnocks{440.0, 520.0, 470.0, 580.0};
  for (int i = 0; i < kClicks; ++i) {
    const double at = i / double(kClicks), pan = i % 2 ? 0.2 : -0.2;
    mix.addAt(play(clave, kTicks[static_cast<std::size_t>(i) % kTicks.size()], i % 2 ? 0.45 : 0.6, 60 + i), at, 0.16,
              pan);
    // The knock takes the opposite side from its tick.
    mix.addAt(play(clave, kKnocks[static_cast<std::size_t>(i) % kKnocks.size()], 0.7, 120 + i), at, 0.3, -pan);
  }
  for (int i = 0; i < 8; ++i) mix.addAt(play(shaker, 0, i % 2 ? 0.8 : 0.5, 90 + i), i / 8.0, 0.12, 0.4);
  addRoom(mix, 0.1, 0.4);
  return mix;
}

namespace {

// Coins poured onto a pile, `perSecond` of them for `seconds` from `start`. Heard
// through every count-up, so they ring low for a coin (1-1.6 kHz, a little shimmer
// above 5 kHz) with the pile's knock under them, and little at 2-5 kHz.
void coinPour(Mix& mix, double start, double seconds, double perSecond, std::uint64_t seed) {
  static constexpr std::array kRings{1046.5, 1174.7, 1318.5, 1396.9, 1568.0};
  static constexpr std::array kPile{392.0, 523.3, 329.6};
  Noise pick(seed);
  // At least one coin falls, however short the pour. Otherwise the product is rounded: 1.2 s at 13
  // a second is 15.6, so 16 coins.
  const int count = std::max(1, static_cast<int>(std::lround(seconds * perSecond)));
  for (int i = 0; i < count; ++i) {
    const double at = start + seconds * (i + 0.6 * pick.uniform()) / count;
    const double hz = kRings[static_cast<std::size_t>(pick.uniform() * kRings.size())];
    const auto n = static_cast<std::uint64_t>(i);
    mix.addAt(play(coin, hz, 0.6 + 0.3 * pick.uniform(), seed + n), at, 0.7, 1.2 * pick.uniform() - 0.6);
    // Every second coin also knocks the pile. n / 2 counts those knocks, so coins 0, 2, 4 and 6
    // take pitches 0, 1, 2 and 0.
    if (i % 2 == 0) mix.addAt(play(marimba, kPile[n / 2 % kPile.size()], 0.6, seed + 500 + n), at, 0.45, 0.3);
  }
  for (double at = 0; at < seconds; at += 0.15)
    mix.addAt(play(shaker, 0, 0.45, seed + 900 + static_cast<std::uint64_t>(at * 100)), start + at, 0.2, -0.4);
}

Mix coinRun(double seconds, double perSecond, std::uint64_t seed) {
  // The extra half second gives the landing note, struck at `seconds`, time to ring.
  Mix mix = Mix::ofSeconds(seconds + 0.5, false);
  coinPour(mix, 0.0, seconds, perSecond, seed);
  // The last coin lands on the pile.
  mix.addAt(play(marimba, 261.6, 0.8, seed + 999), seconds, 0.9);
  addRoom(mix, 0.2, 0.7);
  return mix;
}

}  // namespace

Mix coinCountLoop() {
  Mix mix = Mix::ofSeconds(1.2, true);
  // The pour lasts exactly as long as the loop. With 16 slots of 75 ms the last coin lands by 1.17
  // s, and the gap to the first coin of the next round is like the others. Change both lengths
  // together.
  coinPour(mix, 0.0, 1.2, 13, 71);
  addRoom(mix, 0.2, 0.7);
  return mix;
}

// The four sizes drop 6, 19, 44 and 84 coins.
Mix coinRunWin() { return coinRun(0.6, 10, 3100); }
Mix coinRunBig() { return coinRun(1.2, 16, 3200); }
Mix coinRunHuge() { return coinRun(2.0, 22, 3300); }
Mix coinRunMega() { return coinRun(3.0, 28, 3400); }

Mix softTickLoop() {
  // A returned stake counted without coins: a rounded wooden tick, eight a second.
  Mix mix = Mix::ofSeconds(1.0, true);
  static constexpr std::array kTicks{880.0, 830.6, 932.3, 784.0};
  // Eight ticks go through the four pitches twice, so the loop's restart continues the pattern.
  for (int i = 0; i < 8; ++i) {
    const auto n = static_cast<std::size_t>(i);
    mix.addAt(play(clave, kTicks[n % kTicks.size()], i % 2 ? 0.35 : 0.45, 1300 + n), i / 8.0, 0.5,
              i % 2 ? 0.15 : -0.15);
    mix.addAt(play(marimba, 440.0, 0.3, 1320 + n), i / 8.0, 0.3);
  }
  addRoom(mix, 0.1, 0.3);
  tame(mix);
  return mix;
}

}  // namespace art::sound
