#pragma once
// The band of the rainforest carnival: tuned percussion, drums, shakers, a plucked
// string, a bass, a whistle, coins and bells. Each renders one note as a mono voice
// that starts from silence and decays to silence.

#include <cstdint>

#include "art/sound_synth.h"

namespace art::synth {

struct NoteSpec {
  double hz = 440.0;
  double velocity = 0.8;  // 0..1: loudness, and brightness where the instrument has it
  double seconds = 0.25;  // how long the note is held (sustained instruments)
  std::uint64_t seed = 1;
};

using Instrument = Voice (*)(const NoteSpec&);

Voice marimba(const NoteSpec& note);
Voice steelPan(const NoteSpec& note);
Voice pluck(const NoteSpec& note);  // a small bright string, strummed in chords
Voice bass(const NoteSpec& note);
Voice pad(const NoteSpec& note);
Voice whistle(const NoteSpec& note);
Voice coin(const NoteSpec& note);
Voice agogo(const NoteSpec& note);
Voice surdo(const NoteSpec& note);  // soft velocity: a muted stroke
Voice conga(const NoteSpec& note);
Voice tamborim(const NoteSpec& note);
Voice clave(const NoteSpec& note);
Voice shaker(const NoteSpec& note);  // pitch ignored
Voice cymbal(const NoteSpec& note);  // pitch ignored; `seconds` sets the ring

}  // namespace art::synth
