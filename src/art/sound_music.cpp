/*
 * Turns text into timed notes and renders a Song of them into a stereo Mix. The parsers place
 * notes on a running step count; render repeats each phrase to the song's length, sums the notes
 * into one bus per part, and feeds that bus to the dry mix and to the reverb and echo sends. The
 * high-pass comes last, so it covers the effects too. One seeded Noise makes the timing, take and
 * loudness choices in part and note order.
 */
#include "art/sound_music.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace art::synth {
namespace {

int parsePitch(std::string_view name, std::string_view token) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  auto bad = [&] { return std::invalid_argument("bad note \"" + std::string(token) + "\""); };
  if (name.empty()) throw bad();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw bad();
  int semitone = kSemitones[letter - 'A'];
  std::size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The octave must be present and use up the rest of the name, so "C" and "C5x" both fail.
  if (error != std::errc() || end != name.data() + name.size() || i == name.size()) throw bad();
  // C4 is 60, so "F#4" gives 12 * 5 + 6 = 66 and "Bb3" gives 12 * 4 + 11 - 1 = 58. An accidental
  // may cross the octave: "Cb4" is 59, the same as B3.
  return 12 * (octave + 1) + semitone;
}

}  // namespace

Phrase parseNotes(std::string_view text) {
  Phrase phrase;
  double length = 2;
  auto separator = [](char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); };
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && separator(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !separator(text[pos])) ++pos;
    std::string_view token = text.substr(start, pos - start);
    if (token.empty()) continue;

    const std::string_view whole = token;
    double velocity = 0.78;
    // The mark is taken off before the length is read, so it must end the token: "C5/2!" parses,
    // "C5!/2" throws.
    if (token.back() == '!' || token.back() == '?') {
      velocity = token.back() == '!' ? 1.0 : 0.5;
      token.remove_suffix(1);
    }
    if (const auto slash = token.find('/'); slash != std::string_view::npos) {
      const std::string number(token.substr(slash + 1));
      std::size_t used = 0;
      try {
        length = std::stod(number, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The whole number must be consumed, so "2x" fails. Writing !(length > 0) also rejects NaN,
      // which would spoil the step count.
      if (used == 0 || used != number.size() || !(length > 0)) {
        throw std::invalid_argument("bad length in \"" + std::string(whole) + "\"");
      }
      token = token.substr(0, slash);
    }
    if (token != "-") {
      std::size_t from = 0;
      while (true) {
        const std::size_t plus = token.find('+', from);
        const std::string_view pitch = token.substr(from, plus == std::string_view::npos ? plus : plus - from);
        // Chord notes share one step and length; the count moves on once, after the whole chord.
        // "C4+E4/4 G4" puts C4 and E4 at 0 and G4 at 4.
        phrase.notes.push_back({phrase.steps, length, parsePitch(pitch, whole), velocity});
        if (plus == std::string_view::npos) break;
        from = plus + 1;
      }
    }
    phrase.steps += length;
  }
  return phrase;
}

Phrase parseHits(std::string_view grid, int midi) {
  Phrase phrase;
  for (const char c : grid) {
    if (c == ' ' || c == '|') continue;
    double velocity = 0;
    switch (c) {
      case 'X':
        velocity = 1.0;
        break;
      case 'x':
        velocity = 0.75;
        break;
      case 'o':
        velocity = 0.45;
        break;
      case '.':
        break;
      default:
        throw std::invalid_argument(std::string("bad hit '") + c + "' in \"" + std::string(grid) + "\"");
    }
    if (velocity > 0) phrase.notes.push_back({phrase.steps, 1, midi, velocity});
    phrase.steps += 1;
  }
  return phrase;
}

Mix render(const Song& song, bool looping, std::uint64_t seed) {
  // Kept fractional (5512.5 at 120 bpm) and rounded only when a note is placed, so rounding errors
  // do not add up along the song.
  const double framesPerStep = kSampleRate * 60.0 / song.bpm / 4.0;
  const double songSteps = 4.0 * song.beats;
  const auto songFrames = static_cast<std::size_t>(std::lround(songSteps * framesPerStep));
  const std::size_t frames = looping ? songFrames : songFrames + framesFor(song.tailSeconds);
  Mix dry(frames, looping), reverbSend(frames, looping), echoSend(frames, looping);
  Noise hand(seed);
  constexpr int kTakes = 3;  // recorded variants of each note, so repeated hits are not identical

  for (std::size_t p = 0; p < song.parts.size(); ++p) {
    const Part& part = song.parts[p];
    // An empty phrase would never advance the offset below, and the loop would not end.
    if (part.phrase.steps <= 0) continue;
    Voice bus(frames, 0.0);  // one part, panned and sent once
    // A phrase repeats the same notes many times: synthesise each take once.
    std::map<std::tuple<int, double, double, int>, Voice> takes;
    for (double offset = 0; offset < songSteps; offset += part.phrase.steps) {
      for (const Note& note : part.phrase.notes) {
        const double step = offset + note.step;
        // Stopping here relies on notes being in step order, as both parsers leave them.
        if (step >= songSteps) break;
        const bool offbeat = std::fmod(step, 2.0) >= 1.0;
        // Each note draws its timing, take and loudness from the one hand, in that order. Adding a
        // note or part therefore changes the draws of everything after it.
        const double late = (offbeat ? song.swing : 0.0) + 0.03 * hand.next();
        // A song that ends cannot start a note before its first frame without cutting its attack.
        const double at = looping ? step + late : std::max(0.0, step + late);
        // Signed, because in a loop an early first note can land before frame 0.
        const auto frame = static_cast<std::ptrdiff_t>(std::lround(at * framesPerStep));
        const int take = static_cast<int>(hand.uniform() * kTakes);
        const double loudness = 1.0 + 0.08 * hand.next();
        // Holds everything that shapes the voice within a part. Loudness stays out, since it is
        // applied when the voice is added.
        const auto key = std::tuple(note.midi + part.transpose, note.velocity, note.length, take);
        auto found = takes.find(key);
        if (found == takes.end()) {
          const NoteSpec spec{midiToHz(note.midi + part.transpose), note.velocity,
                              note.length * framesPerStep / kSampleRate, seed * 7919 + p * 131 + take};
          found = takes.emplace(key, part.instrument(spec)).first;
        }
        addInto(bus, looping, found->second, frame, loudness);
      }
    }
    dry.add(bus, 0, part.gain, part.pan);
    // Sends are scaled by the part's gain, so turning a part down lowers its reverb and echo with
    // it.
    reverbSend.add(bus, 0, part.gain * part.reverbSend, part.pan);
    echoSend.add(bus, 0, part.gain * part.echoSend, part.pan);
  }
  dry.add(reverb(reverbSend, song.reverb), song.reverbLevel);
  const double echoSeconds = song.echoBeats * 60.0 / song.bpm;
  dry.add(echo(echoSend, {echoSeconds, song.echoFeedback, 3500}), 1.0);
  for (auto* channel : {&dry.left(), &dry.right()}) {
    // An 8th-order Butterworth: flat from 90 Hz up, and the 55 Hz of the surdo's body, which
    // no phone plays and which took the headroom, 17 dB down.
    for (const double q : {0.5098, 0.6013, 0.9000, 2.5629}) {
      const auto c = BiquadCoefficients::highPass(song.highPassHz, q);
      // A loop is filtered round the circle, because a filter starting from rest would leave a
      // mismatch where the end meets the start.
      if (looping) {
        filterCircular(*channel, c);
      } else {
        Biquad f(c);
        for (double& x : *channel) x = f.process(x);
      }
    }
  }
  return dry;
}

}  // namespace art::synth
