/*
 * Turns a note's pitch, velocity, length and seed into a mono voice, one function per instrument.
 * Struck instruments are mostly sums of decaying partials from modal, with strike laying a noise
 * burst over the start; pluck, bass, pad and whistle run oscillators, filters or a delay line and
 * follow the note's length. Velocity scales loudness and in many of them also brightness or decay.
 * Voices start with a short ramp and end in a fade or release, so they can be mixed in at any
 * point without a click.
 */
#include "art/sound_instruments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace art::synth {
namespace {

// The ratio multiplies the note's pitch, so one table of modes serves the whole range.
struct Mode {
  double ratio;
  double amplitude;
  double decay;  // seconds to 1/e
};

// A struck body as a sum of decaying partials below `topHz`; long enough to fall 60 dB.
Voice modal(double hz, std::initializer_list<Mode> modes, double attack, double maxSeconds,
            double topHz = 0.45 * kSampleRate) {
  double longest = 0;
  for (const Mode& m : modes) longest = std::max(longest, m.decay);
  // After 7 time constants e^-7 is left, about -61 dB, so the slowest partial sets the length
  // unless maxSeconds cuts it short.
  Voice voice(framesFor(std::min(7.0 * longest, maxSeconds)), 0.0);
  PartialBank bank;
  for (const Mode& m : modes) {
    // Partials at or over the limit are left out. The default lies under half the sample rate,
    // above which they would fold back as false low tones.
    if (hz * m.ratio < topHz) bank.add(hz * m.ratio, m.amplitude, m.decay);
  }
  bank.addTo(voice);
  // Only the attack's own frames are scaled; the ramp has reached full level beyond them.
  for (std::size_t i = 0; i < voice.size() && i < framesFor(attack) + 1; ++i) {
    voice[i] *= rampIn(static_cast<double>(i) / kSampleRate, attack);
  }
  fadeOut(voice, 0.005);
  return voice;
}

// A short burst of filtered noise laid over the start of a voice: the mallet,
// stick or hand meeting the instrument.
void strike(Voice& voice, std::uint64_t seed, BiquadCoefficients colour, double amplitude, double decay) {
  Noise noise(seed);
  Biquad f(colour);
  // By 8 time constants the burst is down to 0.03 %, so the rest of the voice need not be touched.
  const std::size_t n = std::min(voice.size(), framesFor(8 * decay));
  Decay level(decay);
  for (std::size_t i = 0; i < n; ++i) {
    voice[i] +=
        amplitude * f.process(noise.next()) * level.next() * rampIn(static_cast<double>(i) / kSampleRate, 0.0005);
  }
}

double seconds(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

}  // namespace

Voice marimba(const NoteSpec& note) {
  const double v = note.velocity;
  // Higher notes die sooner: 0.45 s at 220 Hz, 0.225 s at 880 Hz, held within 0.1 to 0.8 s.
  const double tau = std::clamp(0.45 * std::sqrt(220.0 / note.hz), 0.1, 0.8);
  Voice voice =
      modal(note.hz, {{1.0, 1.0, tau}, {4.0, 0.3 * v, tau * 0.16}, {9.8, 0.1 * v * v, tau * 0.05}}, 0.0015, 1.6);
  // The mallet's noise sits six times above the note, but no higher than 6 kHz.
  strike(voice, note.seed, BiquadCoefficients::bandPass(std::min(note.hz * 6, 6000.0), 1.2), 0.25 * v, 0.0012);
  // The strike already carries one factor of v, so it falls off with v squared, as does the second
  // mode; a soft note is duller as well as quieter.
  for (double& x : voice) x *= v;
  return voice;
}

Voice steelPan(const NoteSpec& note) {
  const double v = note.velocity;
  const double tau = std::clamp(0.8 * std::sqrt(330.0 / note.hz), 0.25, 1.4);
  const double bright = 0.5 + 0.5 * v;
  // The modes at 1.0 and 1.0031 beat slowly against each other, about 1.6 times a second at C5,
  // which gives the pan its shimmer. Higher partials die faster.
  Voice voice = modal(note.hz,
                      {{1.0, 0.8, tau},
                       {1.0031, 0.3, tau * 0.8},
                       {2.0, 0.5 * bright, tau * 0.55},
                       {3.0, 0.22 * bright, tau * 0.3},
                       {4.01, 0.12 * bright, tau * 0.18},
                       {5.04, 0.06 * bright, tau * 0.1}},
                      0.003, 2.2);
  // The octave partial blooms a moment after the strike: the pan's "bwong".
  Partial octave(note.hz * 2.0, -0.35 * bright, 0.03);
  // The negative partial takes most of the octave mode away at first, 0.5 less 0.35 of `bright`,
  // and lets it swell as it dies in 30 ms. By 0.25 s, over 8 time constants, nothing of it is left
  // to add.
  for (std::size_t i = 0; i < voice.size() && i < framesFor(0.25); ++i) voice[i] += octave.next();
  strike(voice, note.seed, BiquadCoefficients::bandPass(2200, 0.9), 0.1 * v, 0.002);
  for (double& x : voice) x *= v;
  return voice;
}

Voice pluck(const NoteSpec& note) {
  // Karplus-Strong: a noise burst circulating in a delay line one period long,
  // averaged on every pass so the highs die first.
  const double period = kSampleRate / note.hz;
  // Averaging two neighbouring samples delays them by half a sample, so the line is that much
  // shorter; without this the note would be flat. The pitch must be above zero.
  const double delay = period - 0.5;
  const double tau = std::clamp(0.7 * std::pow(220.0 / note.hz, 0.3), 0.2, 1.2);
  // The loss per trip round the line, set so that the trips in tau seconds multiply to 1/e at any
  // pitch.
  const double rho = std::exp(-period / (tau * kSampleRate));
  // A long note stops at 5 time constants, where under 1 % is left, and then has 0.08 s to
  // release.
  const double hold = std::min(note.seconds, 5 * tau);
  Voice voice(framesFor(hold + 0.08), 0.0);
  std::vector<double> history(static_cast<std::size_t>(delay) + 4, 0.0);
  Noise noise(note.seed);
  Biquad tone(BiquadCoefficients::lowPass(800 + 3000 * note.velocity));
  const std::size_t size = history.size();
  const auto whole = static_cast<std::size_t>(delay);
  // The fraction lets the delay fall between samples: 100.25 gives whole = 100 and frac = 0.25.
  // Rounding it would put high notes audibly out of tune.
  const double frac = delay - static_cast<double>(whole);
  std::size_t write = 0;
  // Looks back in the ring, wrapping below index 0: with 104 slots, write = 2 and back = 100 read
  // slot 6. The furthest look-back is whole + 2, inside the whole + 4 slots.
  auto past = [&](std::size_t back) { return history[write >= back ? write - back : write + size - back]; };
  for (std::size_t n = 0; n < voice.size(); ++n) {
    // A soft-edged pick: the burst is windowed, so it adds no click of its own.
    const double k = static_cast<double>(n) / period;
    const double excitation = k < 1.0 ? tone.process(noise.next()) * std::sin(std::numbers::pi * k) : 0.0;
    const double p0 = past(whole), p1 = past(whole + 1), p2 = past(whole + 2);
    // Blends the average of p0 and p1 with that of p1 and p2 by frac, so one line does both the
    // damping and the fine tuning.
    const double y = excitation + rho * 0.5 * ((1 - frac) * (p0 + p1) + frac * (p1 + p2));
    history[write] = y;
    if (++write == size) write = 0;
    const double t = seconds(n);
    const double release = t > hold ? std::max(0.0, 1.0 - (t - hold) / 0.08) : 1.0;
    voice[n] = y * release * rampIn(t, 0.0015) * note.velocity;
  }
  fadeOut(voice, 0.004);
  return voice;
}

Voice bass(const NoteSpec& note) {
  // Most of a bass line is heard through its harmonics: a phone's speaker plays
  // little below 150 Hz, so the octave and a brighter saw carry the notes.
  const Adsr env{0.004, 0.18, 0.55, 0.07};
  Voice voice(framesFor(env.length(note.seconds)), 0.0);
  Oscillator body, octave, edge;
  Biquad lowPass;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double t = seconds(i);
    if (i % 32 == 0) {
      // The filter snaps shut after the attack: C2 at full velocity starts near 1930 Hz and is at
      // about 915 Hz after 90 ms, on its way to 327.
      lowPass.retune(BiquadCoefficients::lowPass(note.hz * 5 + 1600 * note.velocity * std::exp(-t / 0.09), 0.9));
    }
    const double y =
        0.45 * body.sine(note.hz) + 0.25 * octave.sine(2 * note.hz) + 0.6 * lowPass.process(edge.saw(note.hz));
    // Dividing by tanh(2) keeps an input of 1 at 1. Envelope and velocity come after the drive, so
    // the distortion does not thin out as the note fades.
    voice[i] = std::tanh(2.0 * y) / std::tanh(2.0) * env.at(t, note.seconds) * note.velocity;
  }
  return voice;
}

Voice pad(const NoteSpec& note) {
  const Adsr env{0.08, 0.4, 0.65, 0.35};
  Voice voice(framesFor(env.length(note.seconds)), 0.0);
  // Different starting phases keep the three saws from jumping together on the first frame.
  Oscillator a(0.0), b(0.33), c(0.71);
  Biquad warm(BiquadCoefficients::lowPass(std::min(1800.0, note.hz * 6), 0.6));
  // Holds a frequency ratio, not cents: 7 cents is about 1.004, so a 440 Hz note has neighbours
  // near 438.2 and 441.8.
  const double cents = std::exp2(7.0 / 1200.0);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double y = a.saw(note.hz) + b.saw(note.hz * cents) + c.saw(note.hz / cents);
    voice[i] = warm.process(y) * 0.33 * env.at(seconds(i), note.seconds) * note.velocity;
  }
  return voice;
}

Voice whistle(const NoteSpec& note) {
  // A pea whistle: a pure tone trilled by the pea, with a little breath.
  const Adsr env{0.012, 0.05, 0.85, 0.04};
  Voice voice(framesFor(env.length(note.seconds)), 0.0);
  Oscillator tone, trill, wobble;
  Noise noise(note.seed);
  Biquad breath(BiquadCoefficients::bandPass(note.hz, 6.0));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double hz = note.hz * (1.0 + 0.004 * wobble.sine(5.0));
    // Swings between 0.2 and 1.0, so the trill never quite silences the tone.
    const double flutter = 0.6 + 0.4 * trill.sine(24.0);
    const double y = tone.sine(hz) * flutter + 0.5 * breath.process(noise.next());
    voice[i] = y * env.at(seconds(i), note.seconds) * note.velocity;
  }
  return voice;
}

namespace {

// A struck bell: ringing modes plus the click of the strike, high-passed; nothing
// above `topHz`, which would only hiss on a small speaker.
struct Bell {
  // The list does not own its modes: a Bell kept beyond the braces that made it would point at
  // dead storage.
  std::initializer_list<Mode> modes;
  double attack;
  double maxSeconds;
  double clickHighPassHz;
  double clickAmplitude;
  double clickDecay;
  double topHz;
};

Voice bell(const NoteSpec& note, const Bell& b) {
  Voice voice = modal(note.hz, b.modes, b.attack, b.maxSeconds, b.topHz);
  strike(voice, note.seed, BiquadCoefficients::highPass(b.clickHighPassHz), b.clickAmplitude, b.clickDecay);
  // Two passes, each with a fresh filter, double the steepness of the cut. modal has already
  // dropped partials above topHz, so this mainly trims the strike's noise.
  for (int pass = 0; pass < 2; ++pass) {
    Biquad top(BiquadCoefficients::lowPass(b.topHz));
    for (double& x : voice) x = top.process(x);
  }
  for (double& x : voice) x *= note.velocity;
  return voice;
}

}  // namespace

Voice coin(const NoteSpec& note) {
  // The limit of 11 kHz thins high coins: at 1046.5 Hz all four modes fit, while at 2637 Hz the
  // third would be at 14.2 kHz and only two are left.
  return bell(note, {{{1.0, 1.0, 0.28}, {2.76, 0.5, 0.11}, {5.40, 0.28, 0.05}, {8.93, 0.14, 0.025}},
                     0.0008,
                     2.0,
                     5000,
                     0.5,
                     0.0015,
                     11000});
}

Voice agogo(const NoteSpec& note) {
  // Seven time constants would be 1.54 s, so the cap of 1.5 s sets the length here.
  return bell(note, {{{1.0, 1.0, 0.22}, {2.32, 0.45, 0.1}, {3.74, 0.25, 0.05}, {5.2, 0.12, 0.03}},
                     0.001,
                     1.5,
                     3000,
                     0.3,
                     0.001,
                     0.45 * kSampleRate});
}

Voice surdo(const NoteSpec& note) {
  // Velocity also picks the stroke: below 0.5 the drum is damped and decays in 0.09 s instead of
  // 0.4.
  const bool muted = note.velocity < 0.5;
  const double tau = muted ? 0.09 : 0.4;
  Voice voice(framesFor(5 * tau), 0.0);  // its last -40 dB sit under the band and fade
  Oscillator body;
  // The membrane's higher modes and a little drive: what a small speaker plays
  // of a drum whose fundamental it cannot.
  PartialBank modes;
  modes.add(note.hz * 1.59, 0.5, tau * 0.45);
  modes.add(note.hz * 2.14, 0.35, tau * 0.3);
  modes.add(note.hz * 2.65, 0.25, tau * 0.2);
  modes.add(note.hz * 3.16, 0.15, tau * 0.15);
  // The skin's tone at 230-450 Hz: most of what a phone's speaker keeps of the drum.
  modes.add(note.hz * 4.2, 0.6, tau * 0.25);
  modes.add(note.hz * 5.6, 1.0, tau * 0.3);
  modes.add(note.hz * 6.9, 0.8, tau * 0.25);
  modes.add(note.hz * 8.1, 0.5, tau * 0.2);
  Voice upper(voice.size(), 0.0);
  modes.addTo(upper);
  Decay glide(0.025), level(tau);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // The skin starts 70 % sharp and drops within a few tens of milliseconds, which makes the
    // thump.
    const double hz = note.hz * (1.0 + 0.7 * glide.next());
    const double y = 0.6 * body.sine(hz) * level.next() + upper[i];
    // The upper modes add up to over 4 at the start, so the tanh does real work: it holds the
    // level to about 1.1 at most.
    voice[i] = std::tanh(1.5 * y) / std::tanh(1.5) * rampIn(seconds(i), 0.001);
  }
  strike(voice, note.seed, BiquadCoefficients::lowPass(1800), 0.35, 0.004);
  fadeOut(voice, 0.2);
  // Muted strokes use only the lower half of the velocity range, so they are doubled: 0.4 plays at
  // 0.8.
  for (double& x : voice) x *= muted ? 2 * note.velocity : note.velocity;
  return voice;
}

Voice conga(const NoteSpec& note) {
  // Above 0.9 the hand strike is nearly three times as strong, 0.6 against 0.21.
  const double slap = note.velocity > 0.9 ? 1.0 : 0.35;
  Voice voice(framesFor(0.8), 0.0);
  Oscillator body;
  Partial overtone(note.hz * 1.52, 0.25, 0.05);
  Decay glide(0.012), level(0.14);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double hz = note.hz * (1.0 + 0.2 * glide.next());
    voice[i] = (body.sine(hz) * level.next() + overtone.next()) * rampIn(seconds(i), 0.0008);
  }
  strike(voice, note.seed, BiquadCoefficients::bandPass(1900, 0.8), 0.6 * slap, 0.006);
  fadeOut(voice, 0.01);
  for (double& x : voice) x *= note.velocity;
  return voice;
}

Voice tamborim(const NoteSpec& note) {
  Voice voice(framesFor(0.3), 0.0);
  Oscillator body;
  Decay glide(0.006), level(0.035);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // A bend of 30 % that is gone in a few milliseconds, over a body that decays in 35 ms.
    voice[i] = body.sine(note.hz * (1.0 + 0.3 * glide.next())) * level.next() * rampIn(seconds(i), 0.0005);
  }
  strike(voice, note.seed, BiquadCoefficients::highPass(3500), 0.5, 0.008);
  fadeOut(voice, 0.01);
  for (double& x : voice) x *= note.velocity;
  return voice;
}

Voice clave(const NoteSpec& note) {
  // No strike is laid on, so the seed has no effect and equal notes give equal voices.
  Voice voice = modal(note.hz, {{1.0, 1.0, 0.022}, {2.71, 0.25, 0.008}}, 0.0005, 0.3);
  for (double& x : voice) x *= note.velocity;
  return voice;
}

Voice shaker(const NoteSpec& note) {
  // A harder shake also lasts longer: 0.045 s of decay at velocity 0.5, 0.06 s at 1. The pitch is
  // not used.
  const double decay = 0.03 + 0.03 * note.velocity;
  const double rise = 0.008;
  Voice voice(framesFor(rise + 7 * decay), 0.0);
  Noise noise(note.seed);
  Biquad band(BiquadCoefficients::bandPass(6500, 0.9)), high(BiquadCoefficients::highPass(3000));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const double t = seconds(i);
    // The grains gather for 8 ms before the decay starts, so the shake has a soft front rather
    // than a hit.
    const double env = t < rise ? rampIn(t, rise) : std::exp(-(t - rise) / decay);
    voice[i] = high.process(band.process(noise.next())) * env * 1.6 * note.velocity;
  }
  fadeOut(voice, 0.005);
  return voice;
}

Voice cymbal(const NoteSpec& note) {
  // A quarter of the note's length, at least 0.1 s: a note of 1 s decays in 0.25 s and rings for
  // 1.75 s.
  const double tau = std::max(0.1, note.seconds / 4);
  Voice voice(framesFor(7 * tau), 0.0);
  Noise noise(note.seed);
  Biquad high(BiquadCoefficients::highPass(5000)), sheen(BiquadCoefficients::peaking(9000, 1.0, 6));
  Decay level(tau);
  for (double& x : voice) x = 0.5 * sheen.process(high.process(noise.next())) * level.next();
  // A handful of inharmonic partials give the wash a metallic ring.
  Noise pick(note.seed * 31 + 7);
  PartialBank ring;
  // Drawn from a generator of its own, so these picks do not depend on how many frames of noise
  // the wash used. The partials lie between 3 and 9 kHz and die before the wash does.
  for (std::size_t k = 0; k < PartialBank::kMax; ++k) {
    ring.add(3000 + 6000 * pick.uniform(), 0.045, tau * (0.3 + 0.5 * pick.uniform()), pick.uniform());
  }
  ring.addTo(voice);
  for (std::size_t i = 0; i < voice.size(); ++i) voice[i] *= rampIn(seconds(i), 0.002);
  fadeOut(voice, 0.02);
  for (double& x : voice) x *= note.velocity;
  return voice;
}

}  // namespace art::synth
