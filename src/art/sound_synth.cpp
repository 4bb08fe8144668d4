/*
 * Makes sounds by calculation: oscillators, decaying partials, noise, envelopes and filters shape
 * mono voices, which are panned and added into a stereo mix. The reverb and echo take a send mix
 * and return the effect alone, for the caller to add back. The last step levels a mix to a target
 * loudness and rounds it to a 16-bit clip. Oscillators, filters and delay lines carry state from
 * sample to sample, so samples must go through them in order. For looping mixes, work at the end
 * wraps round to the start so that the seam stays unbroken.
 */
#include "art/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "art/sound_loudness.h"

namespace art::synth {
namespace {

constexpr double kCeiling = 0.891;  // -1 dBFS
constexpr double kMostDrive = 2.0;  // peaks pushed at most 6 dB into the soft clip

// Keeps filter frequencies above zero and below half the sample rate, the range in which the
// coefficient formulas hold.
double clampHz(double hz) { return std::clamp(hz, 10.0, 0.45 * kSampleRate); }

// Residual of a band-limited step, for the sample either side of a jump.
double polyBlep(double t, double dt) {
  // `t` is the phase since the jump and `dt` the phase step per sample. The correction runs from
  // -1 at the jump to 0 one sample later, and mirrors that before it. With `dt` at 0 neither
  // branch is taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// sin(2 pi phase) for phase in [0, 1), within 4e-6: far below what 16 bits hold.
double fastSine(double phase) {
  // The series below is accurate only near zero, so the phase is folded to a quarter turn either
  // side: 0.4 becomes 0.1, which has the same sine.
  double x = phase < 0.5 ? phase : phase - 1.0;  // [-0.5, 0.5), then folded to [-0.25, 0.25]
  if (x > 0.25) {
    x = 0.5 - x;
  } else if (x < -0.25) {
    x = -0.5 - x;
  }
  const double a = kTwoPi * x, a2 = a * a;
  return a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72))));
}

// A ring buffer that starts silent. Read before writing in each frame: the slot then holds the
// value written a full buffer length ago. A length of zero is raised to one frame.
class DelayLine {
 public:
  explicit DelayLine(std::size_t frames) : buffer_(std::max<std::size_t>(frames, 1), 0.0) {}
  double read() const { return buffer_[index_]; }
  void write(double x) {
    buffer_[index_] = x;
    if (++index_ == buffer_.size()) index_ = 0;
  }

 private:
  std::vector<double> buffer_;
  std::size_t index_ = 0;
};

class Allpass {
 public:
  Allpass(std::size_t frames, double gain) : line_(frames), gain_(gain) {}
  // Feeding the delayed value back and subtracting it again with the same gain leaves the level of
  // every frequency unchanged and only smears the sound in time.
  double process(double x) {
    const double delayed = line_.read();
    const double u = x + gain_ * delayed;
    line_.write(u);
    return delayed - gain_ * u;
  }

 private:
  DelayLine line_;
  double gain_;
};

// A looping mix first runs its effect over its own last `memory` frames, so
// the tail of its end rings on into its start.
template <typename Frame>
void runWarm(const Mix& input, Mix& output, std::size_t memory, Frame&& frame) {
  const std::size_t n = input.frames();
  double l = 0, r = 0;
  if (input.looping()) {
    // These outputs are thrown away; what matters is the state `frame` keeps. With 1000 frames and
    // a memory of 300, it runs over 700 to 999 first. A loop shorter than the memory is run
    // through once.
    for (std::size_t i = n - std::min(n, memory); i < n; ++i) frame(input.left()[i], input.right()[i], l, r);
  }
  for (std::size_t i = 0; i < n; ++i) {
    frame(input.left()[i], input.right()[i], output.left()[i], output.right()[i]);
  }
}

// A loop starts playing from its first frame, which would click if that frame
// sat in the middle of a wave: turn the loop so it starts at the quietest,
// stillest frame within 10 ms of its downbeat.
void startQuietly(Mix& mix) {
  const auto n = static_cast<std::ptrdiff_t>(mix.frames());
  if (n < 2) return;
  const auto& l = mix.left();
  const auto& r = mix.right();
  // The second modulo is for negative positions, whose remainder is negative in C++: with 100
  // frames, -1 maps to 99.
  auto at = [n](std::ptrdiff_t i) { return static_cast<std::size_t>(((i % n) + n) % n); };
  const auto reach = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(framesFor(0.01)), n / 2);
  std::ptrdiff_t best = 0;
  double quietest = 1e300;
  for (std::ptrdiff_t k = -reach; k <= reach; ++k) {
    const std::size_t i = at(k), before = at(k - 1);
    // The level alone is not enough: a fast wave crossing zero is quiet but moving, so the change
    // from the previous frame counts too.
    const double loudness =
        std::max(std::abs(l[i]), std::abs(r[i])) + std::abs(l[i] - l[before]) + std::abs(r[i] - r[before]);
    if (loudness < quietest) {
      quietest = loudness;
      best = k;
    }
  }
  for (auto* channel : {&mix.left(), &mix.right()}) {
    // Both channels turn by the same amount, which keeps them aligned. A negative `best` moves the
    // last few frames to the front.
    std::rotate(channel->begin(), channel->begin() + static_cast<std::ptrdiff_t>(at(best)), channel->end());
  }
}

}  // namespace

double midiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }
std::size_t framesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double Noise::uniform() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fill a double's precision exactly, giving values from 0 up to but not
  // including 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double Noise::next() { return 2.0 * uniform() - 1.0; }

// Returns the phase before advancing it, and leaves the step in `dt_`, which the saw and pulse
// read afterwards for their edge corrections. A step is at most 0.45, so one subtraction is enough
// to wrap.
double Oscillator::step(double hz) {
  dt_ = std::clamp(hz, 0.0, 0.45 * kSampleRate) / kSampleRate;  // slow rates too: vibrato, tremolo
  const double phase = phase_;
  phase_ += dt_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return phase;
}

double Oscillator::sine(double hz) { return fastSine(step(hz)); }

double Oscillator::triangle(double hz) {
  const double p = step(hz);
  return 1.0 - 4.0 * std::abs(p - 0.5);
}

double Oscillator::saw(double hz) {
  const double p = step(hz);
  return 2.0 * p - 1.0 - polyBlep(p, dt_);
}

double Oscillator::pulse(double hz, double width) {
  const double p = step(hz);
  double v = p < width ? 1.0 : -1.0;
  v += polyBlep(p, dt_);
  // The pulse has two edges: the rise at phase 0 is corrected above, and the fall at `width` here,
  // with the phase shifted so that the fall sits at 0.
  v -= polyBlep(std::fmod(p + 1.0 - width, 1.0), dt_);
  // Takes out the pulse's own mean: at width 0.25 that is -0.5, so the levels become 1.5 and -0.5
  // and average zero.
  return v - (2.0 * width - 1.0);
}

// Sets up a point that turns by `w` and shrinks by `r` each sample, so running it needs no sine or
// exponential calls. `decaySeconds` is the time to fall to 1/e, about 8.7 dB, not to silence.
Partial::Partial(double hz, double amplitude, double decaySeconds, double phase) {
  const double w = kTwoPi * hz / kSampleRate;
  const double r = std::exp(-1.0 / (decaySeconds * kSampleRate));
  c_ = r * std::cos(w);
  s_ = r * std::sin(w);
  re_ = amplitude * std::cos(kTwoPi * phase);
  im_ = amplitude * std::sin(kTwoPi * phase);
}

void PartialBank::add(double hz, double amplitude, double decaySeconds, double phase) {
  if (count_ == kMax) throw std::logic_error("a partial bank holds at most eight partials");
  const double w = kTwoPi * hz / kSampleRate;
  const double r = std::exp(-1.0 / (decaySeconds * kSampleRate));
  c_[count_] = r * std::cos(w);
  s_[count_] = r * std::sin(w);
  re_[count_] = amplitude * std::cos(kTwoPi * phase);
  im_[count_] = amplitude * std::sin(kTwoPi * phase);
  ++count_;
}

template <std::size_t N>
void PartialBank::run(Voice& voice) const {
  // Works on copies, so the bank itself stays unchanged and each call starts its partials afresh
  // from the same phase.
  std::array<double, N> re, im, c, s;
  std::copy_n(re_.begin(), N, re.begin());
  std::copy_n(im_.begin(), N, im.begin());
  std::copy_n(c_.begin(), N, c.begin());
  std::copy_n(s_.begin(), N, s.begin());
  for (double& out : voice) {
    double sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
      const double r = re[k] * c[k] - im[k] * s[k];
      im[k] = re[k] * s[k] + im[k] * c[k];
      re[k] = r;
      sum += im[k];
    }
    out += sum;
  }
}

void PartialBank::addTo(Voice& voice) const {
  // Whole pairs, so the loop stays two-wide.
  switch ((count_ + 1) / 2) {
    case 0:
      return;
    case 1:
      return run<2>(voice);
    case 2:
      return run<4>(voice);
    case 3:
      return run<6>(voice);
    default:
      return run<8>(voice);
  }
}

double rampIn(double t, double seconds) {
  // Tested first so that a ramp of zero length gives 1 at once and never reaches the division.
  if (t >= seconds) return 1.0;
  if (t <= 0.0) return 0.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// After the attack the level falls exponentially towards `sustain`, with `decay` as the time
// constant. The release starts from whatever level was reached at `hold`, even in mid-attack, so
// it does not jump; halfway through, a quarter of that level is left. A zero release returns
// before its division.
double Adsr::at(double t, double hold) const {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return rampIn(u, attack);
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
  };
  if (t < hold) return held(t);
  if (t >= hold + release) return 0.0;
  const double x = (t - hold) / release;
  return held(hold) * (1.0 - x) * (1.0 - x);
}

BiquadCoefficients BiquadCoefficients::lowPass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  return {(1 - cw) / 2 / a0, (1 - cw) / a0, (1 - cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0};
}

BiquadCoefficients BiquadCoefficients::highPass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  return {(1 + cw) / 2 / a0, -(1 + cw) / a0, (1 + cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0};
}

BiquadCoefficients BiquadCoefficients::bandPass(double hz, double q) {
  const double w = kTwoPi * clampHz(hz) / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  return {alpha / a0, 0.0, -alpha / a0, -2 * cw / a0, (1 - alpha) / a0};
}

BiquadCoefficients BiquadCoefficients::peaking(double hz, double q, double gainDb) {
  // Half the gain in decibels, because `a` multiplies above and divides below: for +6 dB it is
  // about 1.41, and 1.41 squared gives the factor of 2 at the centre.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = kTwoPi * clampHz(hz) / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha / a;
  return {(1 + alpha * a) / a0, -2 * cw / a0, (1 - alpha * a) / a0, -2 * cw / a0, (1 - alpha / a) / a0};
}

OnePole::OnePole(double hz) : k_(1.0 - std::exp(-kTwoPi * clampHz(hz) / kSampleRate)) {}

void filterCircular(Voice& voice, BiquadCoefficients c) {
  Biquad f(c);
  // This pass only fills the filter's memory with the end of the voice, so the second pass starts
  // as if the voice had been repeating already and the join stays smooth.
  for (double x : voice) f.process(x);
  for (double& x : voice) x = f.process(x);
}

void fadeOut(Voice& voice, double seconds) {
  const std::size_t n = std::min(voice.size(), std::max<std::size_t>(framesFor(seconds), 1));
  for (std::size_t i = 0; i < n; ++i) {
    // Counts back from the last sample, which is multiplied by exactly zero. At least one sample
    // is faded, even for a zero time.
    voice[voice.size() - 1 - i] *= rampIn(static_cast<double>(i) / static_cast<double>(n), 1.0);
  }
}

void addInto(Voice& channel, bool looping, const Voice& voice, std::ptrdiff_t frame, double gain) {
  const auto n = static_cast<std::ptrdiff_t>(channel.size());
  if (n == 0 || gain == 0.0) return;
  // Copy in runs that do not cross the end, wrapping between them on a loop.
  std::ptrdiff_t from = 0;
  const auto count = static_cast<std::ptrdiff_t>(voice.size());
  while (from < count) {
    // On a 100-frame loop, 50 frames placed at 80 go in as 20 frames at 80 and then 30 at 0. A
    // voice longer than the loop wraps again and overlaps itself.
    std::ptrdiff_t at = frame + from;
    if (looping) {
      at %= n;
      if (at < 0) at += n;
    } else if (at < 0) {
      // Outside a loop, the part of the voice before the start is skipped; at -10 the copy begins
      // with voice frame 10.
      from = -frame;
      continue;
    } else if (at >= n) {
      return;
    }
    const std::ptrdiff_t run = std::min(count - from, n - at);
    double* out = channel.data() + at;
    const double* in = voice.data() + from;
    for (std::ptrdiff_t i = 0; i < run; ++i) out[i] += gain * in[i];
    from += run;
  }
}

void Mix::add(const Voice& voice, std::ptrdiff_t frame, double gain, double pan) {
  // Equal power, unity at the centre.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  // Centre gives cos(45 degrees) times the square root of 2, which is 1; hard left gives 1.41 on
  // the left and 0 on the right.
  addInto(left_, looping_, voice, frame, gain * std::cos(angle) * std::numbers::sqrt2);
  addInto(right_, looping_, voice, frame, gain * std::sin(angle) * std::numbers::sqrt2);
}

void Mix::addAt(const Voice& voice, double seconds, double gain, double pan) {
  add(voice, std::lround(seconds * kSampleRate), gain, pan);
}

void Mix::add(const Mix& other, double gain, std::ptrdiff_t frame) {
  // Wrapping follows this mix's looping flag, not that of `other`.
  addInto(left_, looping_, other.left_, frame, gain);
  addInto(right_, looping_, other.right_, frame, gain);
}

Mix reverb(const Mix& send, const ReverbSettings& settings) {
  // Eight-line feedback delay network with a Householder matrix, after a
  // pre-delay and a short allpass diffuser on each side.
  constexpr std::array<std::size_t, 8> kLines{1031, 1327, 1523, 1741, 1871, 2063, 2287, 2477};
  std::vector<DelayLine> lines;
  std::vector<OnePole> damping;
  std::array<double, 8> gains{};
  double energy = 0;
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    lines.emplace_back(kLines[i]);
    damping.emplace_back(settings.dampingHz);
    // Scales each line's loss to its length so that all of them fall 60 dB in `seconds`, however
    // many times the sound goes round.
    gains[i] = std::pow(10.0, -3.0 * static_cast<double>(kLines[i]) / (settings.seconds * kSampleRate));
    energy += gains[i] * gains[i];
  }
  // A longer decay has gains nearer 1 and builds up more energy, so the output is scaled down to
  // match.
  const double norm = std::sqrt(1.0 - energy / kLines.size()) * 0.7;
  DelayLine preLeft(framesFor(settings.preDelay)), preRight(framesFor(settings.preDelay) + 7);
  std::array<Allpass, 2> diffuseLeft{Allpass(142, 0.6), Allpass(379, 0.6)};
  std::array<Allpass, 2> diffuseRight{Allpass(157, 0.6), Allpass(353, 0.6)};

  Mix out(send.frames(), send.looping());
  // After twice its decay time the reverb has fallen 120 dB.
  const std::size_t memory = framesFor(2.0 * settings.seconds + settings.preDelay) + kLines.back();
  runWarm(send, out, memory, [&](double inL, double inR, double& outL, double& outR) {
    double l = preLeft.read(), r = preRight.read();
    preLeft.write(inL);
    preRight.write(inR);
    for (auto& d : diffuseLeft) l = d.process(l);
    for (auto& d : diffuseRight) r = d.process(r);
    // All eight taps are read before any line is written, since each line's feedback needs the sum
    // of them all.
    std::array<double, 8> taps{};
    double sum = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
      taps[i] = damping[i].lowPass(lines[i].read()) * gains[i];
      sum += taps[i];
    }
    // Taking a quarter of the sum from each tap mixes the lines without changing their energy:
    // eight taps of 1 make the sum 2, and each becomes -1. Only `gains` and the damping make the
    // tail die away.
    sum *= 2.0 / taps.size();
    outL = norm * (taps[0] - taps[2] + taps[4] - taps[6]);
    outR = norm * (taps[1] - taps[3] + taps[5] - taps[7]);
    for (std::size_t i = 0; i < taps.size(); ++i) {
      // Left feeds the even lines and right the odd ones, with the same signs the outputs use, so
      // first arrivals come out with one polarity on each side.
      const double input = (i % 2 == 0 ? l : r) * (i % 4 < 2 ? 1.0 : -1.0);
      lines[i].write(input + taps[i] - sum);
    }
  });
  return out;
}

Mix echo(const Mix& send, const EchoSettings& settings) {
  // Ping-pong: the first repeat on the left, the next on the right, and so on.
  DelayLine left(framesFor(settings.seconds)), right(framesFor(settings.seconds));
  OnePole toneLeft(settings.toneHz), toneRight(settings.toneHz);
  Mix out(send.frames(), send.looping());
  // Enough repeats to fall 120 dB.
  const double repeats = settings.feedback > 0 ? 6.0 / -std::log10(settings.feedback) : 1.0;
  const std::size_t memory = framesFor(settings.seconds * (repeats + 1));
  runWarm(send, out, memory, [&](double inL, double inR, double& outL, double& outR) {
    outL = left.read();
    outR = right.read();
    // Only the left line takes the input, as mono; each line then feeds the other through a tone
    // filter, so every repeat changes side and gets duller.
    left.write(0.5 * (inL + inR) + settings.feedback * toneRight.lowPass(outR));
    right.write(settings.feedback * toneLeft.lowPass(outL));
  });
  return out;
}

double softClip(double x, double knee) {
  const double a = std::abs(x);
  if (a <= knee) return x;
  // The curve meets the straight part at the knee with the same slope, so there is no corner, and
  // it levels off at 1.
  const double y = knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee));
  return std::copysign(y, x);
}

platform::AudioClip finish(Mix mix, std::string name, double lufs) {
  const std::size_t n = mix.frames();
  // The mean goes from both; a one-shot also loses any slow drift (a loop
  // cannot: a filter would leave its seam).
  for (auto* channel : {&mix.left(), &mix.right()}) {
    double mean = 0;
    for (double x : *channel) mean += x;
    mean /= static_cast<double>(std::max<std::size_t>(n, 1));
    for (double& x : *channel) x -= mean;
    if (!mix.looping()) {
      OnePole dc(12.0);
      for (double& x : *channel) x = dc.highPass(x);
    }
  }

  // Done after the mean is gone, because the search looks for samples near zero.
  if (mix.looping()) startQuietly(mix);

  double peak = 0;
  for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(mix.left()[i]), std::abs(mix.right()[i])});

  const std::size_t fadeIn = std::min(n, framesFor(0.001));
  const std::size_t fadeOutFrames =
      std::min(n / 4, framesFor(0.05));  // long enough that a ringing tail dies, not stops
  std::vector<double> out(2 * n);
  // Rebuilds `out` from the untouched mix each time, so trying another gain never clips or fades
  // twice. The ceiling is applied after the soft clip, which holds peaks to 0.891 whatever the
  // gain.
  auto shape = [&](double gain) {
    for (std::size_t i = 0; i < n; ++i) {
      double envelope = 1.0;
      if (!mix.looping()) {
        if (i < fadeIn) envelope = rampIn(static_cast<double>(i), static_cast<double>(fadeIn));
        const std::size_t fromEnd = n - 1 - i;
        if (fromEnd < fadeOutFrames)
          envelope *= rampIn(static_cast<double>(fromEnd), static_cast<double>(fadeOutFrames));
      }
      // Rounded as the 16-bit clip will be, so the measure is of what plays.
      out[2 * i] = std::round(kCeiling * softClip(gain * mix.left()[i]) * envelope * 32767.0) / 32767.0;
      out[2 * i + 1] = std::round(kCeiling * softClip(gain * mix.right()[i]) * envelope * 32767.0) / 32767.0;
    }
  };
  // Below the soft clip's knee the level is linear in the gain, so one reading
  // there gives the gain; where the peaks then reach the clip, it takes a little
  // loudness off them: measure what comes out and correct, up to the most the
  // clipper may be pushed.
  const double mostGain = peak > 0 ? kMostDrive / peak : 1.0;
  // Starts with the peak at half the knee, where the clip changes nothing. A silent mix keeps a
  // gain of 1 and skips the loop.
  double gain = peak > 0 ? 0.5 * kSoftKnee / peak : 1.0;
  for (int pass = 0; pass < 4 && peak > 0; ++pass) {
    shape(gain);
    const double measured = loudnessLufs(out, kSampleRate);
    // A reading that is not finite cannot be corrected from, so the current gain is kept.
    if (!std::isfinite(measured) || std::abs(measured - lufs) < 0.05) break;
    const bool linear = gain * peak <= kSoftKnee;
    // If the target is -16 and the reading -22, the gain goes up 6 dB, about double, unless the
    // cap stops it sooner.
    gain = std::min(gain * dbToGain(lufs - measured), mostGain);
    if (linear && gain * peak <= kSoftKnee) break;  // still below the knee: exact
  }
  // The loop may change the gain after its last measurement, so the samples are made once more
  // with the final value.
  shape(gain);

  platform::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSampleRate;
  clip.channels = 2;
  clip.samples.resize(2 * n);
  // The values are already whole steps of 1/32767, so this recovers the measured integers; the
  // ceiling keeps them within about 29195, well inside 16 bits.
  for (std::size_t i = 0; i < out.size(); ++i)
    clip.samples[i] = static_cast<std::int16_t>(std::lround(out[i] * 32767.0));
  return clip;
}

}  // namespace art::synth
