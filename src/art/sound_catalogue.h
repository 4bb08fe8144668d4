#pragma once
// Every sound clip of the game by name, synthesised at start-up. The names are
// the controller's clip fields, plus the clips its reel and coin channels carry.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/sound_synth.h"
#include "platform/audio_clip.h"
#include "platform/stop_request.h"

namespace art {

inline constexpr std::string_view kSpinLoopClip = "spinLoop";  // the spinning-reels channel's own clip
inline constexpr std::string_view kCoinLoopClip = "coinLoop";  // the coin-count channel's own clip

class ClipCatalogue {
 public:
  enum class Playback { kOnce, kLoop };

  // Names are unique; adding a name twice throws std::logic_error.
  void add(platform::AudioClip clip, Playback playback);
  // Shares every clip of `other` (and its skipped lines); a name already here throws std::logic_error.
  void adopt(const ClipCatalogue& other);

  platform::AudioClipRef clip(std::string_view name) const;  // null when unknown
  bool loops(std::string_view name) const;                   // false when unknown
  const std::vector<platform::AudioClipRef>& all() const { return all_; }
  // One line for each clip that could not be made, and so is not in the catalogue.
  const std::vector<std::string>& skipped() const { return skipped_; }
  void skip(std::string why) { skipped_.push_back(std::move(why)); }

 private:
  std::vector<std::string> skipped_;
  std::vector<platform::AudioClipRef> all_;
  std::vector<Playback> playback_;
};

// How one clip is made and how loud it is heard.
struct ClipRecipe {
  std::string_view name;
  ClipCatalogue::Playback playback;
  double lufs;
  synth::Mix (*render)();
  // A sound heard many times in a row carries other takes, 1..otherTakes.
  synth::Mix (*otherTake)(int take) = nullptr;
  int otherTakes = 0;
};

// How a synthesis runs. A stop requested on the way ends it at the next clip, with an empty
// catalogue. Each thread at work holds a song's buses (tens of MB): `mostThreads` caps them
// where memory is short (a phone's browser), never below one.
inline constexpr std::size_t kMostSynthesisThreads = 2;
struct SynthesisRun {
  platform::StopToken stop;
  std::size_t mostThreads = kMostSynthesisThreads;
};

// Synthesises every clip, several at a time; the result is the same on every run.
ClipCatalogue buildClipCatalogue(const SynthesisRun& run = {});
// The same in two parts: the intro and the menu's song, then everything else.
ClipCatalogue buildOpeningClips(const SynthesisRun& run = {});
ClipCatalogue buildClipsAfterOpening(const SynthesisRun& run = {});
// The same for `recipes`: one that throws is left out with a line in skipped().
ClipCatalogue buildClipCatalogueOf(std::span<const ClipRecipe> recipes, const SynthesisRun& run = {});

}  // namespace art
