#pragma once
// The toolkit every sound of the game is made with: oscillators, noise, envelopes,
// filters, a reverb and an echo, and a stereo mix that either ends or wraps round
// (loops join without a seam because everything written past the end lands at the start).

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace art::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Voice = std::vector<double>;  // one mono note or sound

double midiToHz(double note);
std::size_t framesFor(double seconds);
double dbToGain(double db);

// Deterministic white noise: each sound seeds its own, so clips made on
// different threads come out the same on every run.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  double uniform();  // [0, 1)
  double next();     // [-1, 1)

 private:
  std::uint64_t state_;
};

// Phase accumulator whose frequency may change every sample (glides, vibrato).
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  double sine(double hz);
  double triangle(double hz);
  double saw(double hz);                  // band-limited
  double pulse(double hz, double width);  // band-limited, no DC

 private:
  double step(double hz);  // the phase before this sample; sets dt_
  double phase_;
  double dt_ = 0.0;
};

// One exponentially decaying sine partial, run as a rotating phasor: one complex
// multiply a sample, so modal instruments with many partials stay cheap.
class Partial {
 public:
  Partial(double hz, double amplitude, double decaySeconds, double phase = 0.0);
  double next() {
    const double re = re_ * c_ - im_ * s_;
    im_ = re_ * s_ + im_ * c_;
    re_ = re;
    return im_;
  }

 private:
  double re_, im_, c_, s_;
};

// Up to eight partials run side by side: independent chains the processor
// overlaps, so a bank costs little more than one partial.
class PartialBank {
 public:
  static constexpr std::size_t kMax = 8;
  // Throws std::logic_error past kMax.
  void add(double hz, double amplitude, double decaySeconds, double phase = 0.0);
  void addTo(Voice& voice) const;

 private:
  template <std::size_t N>
  void run(Voice& voice) const;
  std::array<double, kMax> re_{}, im_{}, c_{}, s_{};
  std::size_t count_ = 0;
};

// exp(-t / seconds), one multiply a sample.
class Decay {
 public:
  explicit Decay(double seconds) : factor_(std::exp(-1.0 / (seconds * kSampleRate))) {}
  double next() {
    const double v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  double factor_;
  double value_ = 1.0;
};

// Raised-cosine ramp from 0 to 1 over `seconds`: note attacks that never click.
double rampIn(double t, double seconds);

// Attack, decay to a sustain level, held for `hold` seconds, then release.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;
  double at(double t, double hold) const;
  double length(double hold) const { return hold + release; }
};

struct BiquadCoefficients {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  static BiquadCoefficients lowPass(double hz, double q = 0.7071);
  static BiquadCoefficients highPass(double hz, double q = 0.7071);
  static BiquadCoefficients bandPass(double hz, double q);  // 0 dB at the centre
  static BiquadCoefficients peaking(double hz, double q, double gainDb);
};

class Biquad {
 public:
  explicit Biquad(BiquadCoefficients c = {}) : c_(c) {}
  void retune(BiquadCoefficients c) { c_ = c; }  // keeps its state: sweeps without clicks
  double process(double x) {
    const double y = c_.b0 * x + z1_;
    z1_ = c_.b1 * x - c_.a1 * y + z2_;
    z2_ = c_.b2 * x - c_.a2 * y;
    return y;
  }

 private:
  BiquadCoefficients c_;
  double z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  explicit OnePole(double hz);
  double lowPass(double x) { return state_ += k_ * (x - state_); }
  double highPass(double x) { return x - lowPass(x); }

 private:
  double k_;
  double state_ = 0.0;
};

// Filters a looped voice in place, one lap ahead, so the filter's state at
// its start is the one its end leaves.
void filterCircular(Voice& voice, BiquadCoefficients c);

// Fades the last `seconds` of a voice to zero.
void fadeOut(Voice& voice, double seconds);

// Adds `voice` into `channel` from `frame` on; on a looping channel what runs
// past the end lands at the start, otherwise it is dropped.
void addInto(Voice& channel, bool looping, const Voice& voice, std::ptrdiff_t frame, double gain);

class Mix {
 public:
  Mix(std::size_t frames, bool looping) : left_(frames, 0.0), right_(frames, 0.0), looping_(looping) {}
  static Mix ofSeconds(double seconds, bool looping) { return Mix(framesFor(seconds), looping); }

  std::size_t frames() const { return left_.size(); }
  bool looping() const { return looping_; }
  std::vector<double>& left() { return left_; }
  std::vector<double>& right() { return right_; }
  const std::vector<double>& left() const { return left_; }
  const std::vector<double>& right() const { return right_; }

  // Equal-power pan: -1 left, 0 centre, 1 right. Frames past the end wrap on a
  // looping mix and are dropped otherwise.
  void add(const Voice& voice, std::ptrdiff_t frame, double gain, double pan = 0.0);
  void addAt(const Voice& voice, double seconds, double gain, double pan = 0.0);
  void add(const Mix& other, double gain, std::ptrdiff_t frame = 0);

 private:
  std::vector<double> left_, right_;
  bool looping_;
};

struct ReverbSettings {
  double seconds = 1.6;     // decay to -60 dB
  double dampingHz = 5500;  // highs die faster, as in a real room
  double preDelay = 0.015;
};
// The wet signal only; the caller chooses how much of it to mix in.
Mix reverb(const Mix& send, const ReverbSettings& settings);

struct EchoSettings {
  double seconds = 0.3;
  double feedback = 0.35;
  double toneHz = 3500;  // each repeat a little darker
};
Mix echo(const Mix& send, const EchoSettings& settings);

// Soft saturation that stays linear below `knee` and never reaches 1.
inline constexpr double kSoftKnee = 0.6;
double softClip(double x, double knee = kSoftKnee);

// The last step of every clip: no DC, integrated loudness set to `lufs` (with at
// most a few dB of soft limiting on the peaks), peaks below -1 dBFS, and a one-shot
// fades in and out so it never starts or ends with a click. A loop is turned (by
// at most 10 ms) so it starts at a quiet frame.
platform::AudioClip finish(Mix mix, std::string name, double lufs);

}  // namespace art::synth
