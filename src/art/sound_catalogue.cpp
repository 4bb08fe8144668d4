#include "art/sound_catalogue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "art/sound_effects.h"
#include "art/sound_jingles.h"
#include "art/sound_rounds.h"
#include "art/sound_songs.h"
#include "art/sound_suspense.h"
#include "art/sound_synth.h"

namespace art {
namespace {

using Playback = ClipCatalogue::Playback;

// Integrated loudness by what a sound does: music sits well under the effects
// that play over it, and a reward stands out from the effects.
constexpr double kEffectLufs = -17;
constexpr double kRewardLufs = -14;
constexpr double kMusicLufs = -24;
constexpr double kScreenMusicLufs = -26;            // under everything: heard for minutes at a time
constexpr double kQuietTickLufs = kEffectLufs - 4;  // a returned stake, counted quietly when the player asks
// The win ladder: a win's show (sting and coins) about -16 LUFS in play, each tier above
// it 1.5 LU louder, with its coins and jingle.
constexpr double kTierStepLu = 1.5;
constexpr double kWinStingLufs = kRewardLufs - 1.2, kWinCoinsLufs = kEffectLufs - 1.2;
constexpr double kBigLufs = kWinStingLufs + kTierStepLu / 3, kHugeLufs = kBigLufs + kTierStepLu,
                 kMegaLufs = kHugeLufs + kTierStepLu;

using Recipe = ClipRecipe;

// What a first launch hears first: made before the rest, so the menu opens on them.
constexpr std::array kOpeningRecipes{
    Recipe{"introGame", Playback::kOnce, kRewardLufs, sound::introJingle},
    Recipe{"menuMusic", Playback::kLoop, kScreenMusicLufs, sound::menuLoop},
};

constexpr std::array kRecipes{
    Recipe{"buttonClick", Playback::kOnce, kEffectLufs, sound::buttonClick},
    Recipe{"increaseLines", Playback::kOnce, kEffectLufs, sound::linesChanged},
    Recipe{"increaseBet", Playback::kOnce, kEffectLufs, sound::betChanged},
    Recipe{"stopSpinningClip", Playback::kOnce, kEffectLufs, sound::reelStop, sound::reelStopTake,
           sound::kReelStopTakes - 1},
    Recipe{"dailyRewardCollectClip", Playback::kOnce, kRewardLufs, sound::dailyReward},
    Recipe{"clickFrogBonus2", Playback::kOnce, kEffectLufs, sound::frogPick},
    Recipe{"badSun", Playback::kOnce, kEffectLufs, sound::badSun},
    Recipe{"goodSun", Playback::kOnce, kRewardLufs, sound::goodSun},
    Recipe{"enterClick", Playback::kOnce, kEffectLufs, sound::enterMachine},
    Recipe{"catAdd", Playback::kOnce, kEffectLufs, sound::catAdded},
    Recipe{"catBonus", Playback::kOnce, kRewardLufs, sound::catPrize},
    Recipe{"catBonusSpecial", Playback::kOnce, kRewardLufs, sound::catTopPrize},
    Recipe{"bonus1BG", Playback::kLoop, kMusicLufs, sound::sunDanceLoop},
    Recipe{"bonus2BG", Playback::kLoop, kMusicLufs, sound::frogPondLoop},
    Recipe{"bonus3BG", Playback::kLoop, kMusicLufs, sound::frogCarnivalLoop},
    Recipe{"bonus4BG", Playback::kLoop, kMusicLufs, sound::jaguarRunLoop},
    Recipe{"bonus5BG", Playback::kLoop, kMusicLufs, sound::rouletteLoop},
    Recipe{"bonus6BG", Playback::kLoop, kMusicLufs, sound::grandParadeLoop},
    Recipe{kSpinLoopClip, Playback::kLoop, kEffectLufs, sound::reelSpinLoop},
    Recipe{kCoinLoopClip, Playback::kLoop, kEffectLufs, sound::coinCountLoop},
    Recipe{"winSting", Playback::kOnce, kWinStingLufs, sound::winSting},
    Recipe{"bigWinJingle", Playback::kOnce, kBigLufs, sound::bigWinJingle},
    Recipe{"hugeWinJingle", Playback::kOnce, kHugeLufs, sound::hugeWinJingle},
    Recipe{"megaWinJingle", Playback::kOnce, kMegaLufs, sound::megaWinJingle},
    Recipe{"jackpotFanfare", Playback::kOnce, kRewardLufs, sound::jackpotFanfare},
    Recipe{"bonusEntrySting", Playback::kOnce, kRewardLufs, sound::bonusEntrySting},
    Recipe{"jaguarRun", Playback::kLoop, kEffectLufs, sound::jaguarPawsLoop},
    Recipe{"rouletteSpin", Playback::kLoop, kEffectLufs, sound::rouletteSpinLoop},
    Recipe{"rouletteStop", Playback::kOnce, kEffectLufs, sound::rouletteStop},
    Recipe{"diceRattle", Playback::kLoop, kEffectLufs, sound::diceRattleLoop},
    Recipe{"diceLand", Playback::kOnce, kEffectLufs, sound::diceLand},
    Recipe{"machineMusic", Playback::kLoop, kScreenMusicLufs, sound::machineLoop},
    Recipe{"coinRunWin", Playback::kOnce, kWinCoinsLufs, sound::coinRunWin},
    Recipe{"coinRunBig", Playback::kOnce, kWinCoinsLufs + kTierStepLu, sound::coinRunBig},
    Recipe{"coinRunHuge", Playback::kOnce, kWinCoinsLufs + 2 * kTierStepLu, sound::coinRunHuge},
    Recipe{"coinRunMega", Playback::kOnce, kWinCoinsLufs + 3 * kTierStepLu, sound::coinRunMega},
    Recipe{"softTick", Playback::kLoop, kQuietTickLufs, sound::softTickLoop},
    Recipe{"suspenseRise", Playback::kOnce, kEffectLufs, sound::suspenseRise},
    Recipe{"suspenseLand", Playback::kOnce, kRewardLufs, sound::suspenseLand},
    Recipe{"suspenseMiss", Playback::kOnce, kQuietTickLufs, sound::suspenseMiss},
    Recipe{"triggerNote", Playback::kOnce, kEffectLufs, sound::triggerNote, sound::triggerNoteTake,
           sound::kTriggerNotes - 1},
};

}  // namespace

// Both lists grow together, since loops reads the mode at the index where it found the clip.
void ClipCatalogue::add(platform::AudioClip clip, Playback playback) {
  // The parameter hides the method of the same name, so this-> is needed to call the lookup.
  if (this->clip(clip.name)) throw std::logic_error("sound clip \"" + clip.name + "\" added twice");
  all_.push_back(std::make_shared<const platform::AudioClip>(std::move(clip)));
  playback_.push_back(playback);
}

// Gives null for an unknown name, which includes a clip that was skipped.
platform::AudioClipRef ClipCatalogue::clip(std::string_view name) const {
  const auto found = std::find_if(all_.begin(), all_.end(), [&](const auto& c) { return c->name == name; });
  return found == all_.end() ? nullptr : *found;
}

// An unknown name also answers false, so this cannot tell a missing clip from one that plays once.
bool ClipCatalogue::loops(std::string_view name) const {
  for (std::size_t i = 0; i < all_.size(); ++i) {
    if (all_[i]->name == name) return playback_[i] == Playback::kLoop;
  }
  return false;
}

void ClipCatalogue::adopt(const ClipCatalogue& other) {
  for (std::size_t i = 0; i < other.all_.size(); ++i) {
    if (clip(other.all_[i]->name)) throw std::logic_error("sound clip \"" + other.all_[i]->name + "\" added twice");
    all_.push_back(other.all_[i]);
    playback_.push_back(other.playback_[i]);
  }
  skipped_.insert(skipped_.end(), other.skipped_.begin(), other.skipped_.end());
}

ClipCatalogue buildOpeningClips(const SynthesisRun& run) { return buildClipCatalogueOf(kOpeningRecipes, run); }

ClipCatalogue buildClipsAfterOpening(const SynthesisRun& run) { return buildClipCatalogueOf(kRecipes, run); }

ClipCatalogue buildClipCatalogue(const SynthesisRun& run) {
  ClipCatalogue clips = buildOpeningClips(run);
  clips.adopt(buildClipsAfterOpening(run));
  return clips;
}

ClipCatalogue buildClipCatalogueOf(std::span<const ClipRecipe> recipes, const SynthesisRun& run) {
  std::vector<platform::AudioClip> clips(recipes.size());
  std::vector<std::exception_ptr> failures(recipes.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; !run.stop.stopRequested() && (i = next.fetch_add(1)) < recipes.size();) {
      const Recipe& recipe = recipes[i];
      try {
        platform::AudioClip clip = synth::finish(recipe.render(), std::string(recipe.name), recipe.lufs);
        for (int take = 1; take <= recipe.otherTakes; ++take) {
          clip.takes.push_back(std::make_shared<const platform::AudioClip>(
              synth::finish(recipe.otherTake(take), std::string(recipe.name), recipe.lufs)));
        }
        clips[i] = std::move(clip);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  // The songs take longest and come first in no particular order, so a few
  // workers pulling the next recipe stay busy to the end. A few only: each song
  // holds some 30 MB of buses while it renders, and the game plays silent until
  // the clips are ready anyway, beside the first screens.
  const std::size_t workers =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(run.mostThreads, 1));
  {
    std::vector<std::thread> pool;
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::thread& worker : pool) worker.join();
  }
  if (run.stop.stopRequested()) return {};  // no one is waiting for it any more
  // A clip that fails is left out, said so, and the game plays on without it.
  ClipCatalogue catalogue;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!failures[i]) {
      catalogue.add(std::move(clips[i]), recipes[i].playback);
      continue;
    }
    std::string why = "unknown error";
    try {
      std::rethrow_exception(failures[i]);
    } catch (const std::exception& error) {
      why = error.what();
    } catch (...) {
    }
    catalogue.skip("Sound \"" + std::string(recipes[i].name) + "\" could not be made and is skipped: " + why);
  }
  return catalogue;
}

}  // namespace art
