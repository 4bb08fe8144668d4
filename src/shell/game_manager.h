#pragma once
// The application controller on the start-up screen's object "m": it lives for the
// whole run and owns the engine, the sound catalogue with its four channels, and the
// banner and interstitial adverts. Every screen finds it by looking up "m".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot.h"
#include "platform/ad_service.h"
#include "platform/audio_channel.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "shell/audio_levels.h"
#include "shell/player_choices.h"

namespace shell {

// The settings key the guarded sounds read: 0 (or none) means sound on.
inline constexpr std::string_view kSoundKey = "sound";

class GameManager : public platform::Component {
 public:
  explicit GameManager(engine::SlotConfig config = {});
  ~GameManager() override;

  platform::AudioClipRef buttonClick;
  platform::AudioClipRef increaseLines;
  platform::AudioClipRef increaseBet;
  platform::AudioClipRef stopSpinningClip;
  platform::AudioClipRef dailyRewardCollectClip;
  platform::AudioClipRef clickFrogBonus2;
  platform::AudioClipRef badSun;
  platform::AudioClipRef goodSun;
  platform::AudioClipRef enterClick;
  platform::AudioClipRef catAdd;
  platform::AudioClipRef catBonus;
  platform::AudioClipRef catBonusSpecial;
  platform::AudioClipRef bonus1BG, bonus2BG, bonus3BG, bonus4BG, bonus5BG, bonus6BG;
  platform::AudioClipRef introGame;
  // The screens' own songs, looped on ScreenMusic.
  platform::AudioClipRef menuMusic, machineMusic;
  // The chance rounds' effects, in time with their animations.
  platform::AudioClipRef jaguarRun, rouletteSpin, rouletteStop, diceRattle, diceLand;
  // A win by its size (machine/win_tier.h), the jackpot's fanfare and the way into a bonus round.
  platform::AudioClipRef winSting, bigWinJingle, hugeWinJingle, megaWinJingle, jackpotFanfare, bonusEntrySting;
  // A count-up's coins by the win's size, and the tick of a quiet return (machine/count_up_coins.h).
  platform::AudioClipRef coinRunWin, coinRunBig, coinRunHuge, coinRunMega, softTick;
  // A spin's suspense (machine/anticipation.h): the tension, the landed or missed row, the rising notes.
  platform::AudioClipRef suspenseRise, suspenseLand, suspenseMiss, triggerNote;
  platform::Handle<platform::AudioChannel> aud;
  platform::Handle<platform::AudioChannel> spinPlayer;
  platform::Handle<platform::AudioChannel> collectCoins;
  platform::Handle<platform::AudioChannel> BonusSounds;
  // The music of the menus and the machine (the intro jingle first): on the music bus.
  platform::Handle<platform::AudioChannel> ScreenMusic;
  // The win stings, jingles and fanfare: they end with the screen that played them.
  platform::Handle<platform::AudioChannel> WinSounds;
  // A chance round's running effect (the jaguar's paws, the wheel, the dice).
  platform::Handle<platform::AudioChannel> RoundEffects;
  // A count-up's coin run or soft tick, beside the coin loop on collectCoins.
  platform::Handle<platform::AudioChannel> CoinRun;
  // The tension under a reel that spins on, cut when it lands.
  platform::Handle<platform::AudioChannel> SuspenseSounds;
  std::shared_ptr<platform::BannerAd> bannerView;
  std::shared_ptr<platform::InterstitialAd> interstitial;
  // Created with the controller; the engine's services are the runtime's, so it is made in awake().
  std::unique_ptr<engine::Slot> slot;
  std::vector<std::int32_t> senaCovered;
  // The main menu's two external links, set when the game is built; empty hides its control.
  std::string moreGamesLink{SLOT_MORE_GAMES_LINK};
  std::string followUsLink{SLOT_FOLLOW_US_LINK};
  // The screen the settings screen was opened from, where its back control leads.
  std::string settingsOpenedFrom;

  void PlayButtonClick();
  void EnterGameButtonClick();
  void PlayLineIncreased();
  void PlayBetIncreased();
  void PlayStartSpinning();
  void PlayStopSpin();
  // The stop of reel 0..4 alone, each a step higher than the last (several landing at once use PlayStopSpin).
  void PlayReelStop(int reel);
  // One of a clip's takes by number (0 the clip itself), on the effects channel behind the "sound" guard.
  void PlayTake(const platform::AudioClipRef& clip, int take);
  // On SuspenseSounds, behind the "sound" guard: a new one replaces the last, faded; null stops it.
  void PlaySuspense(const platform::AudioClipRef& clip);
  void PlayDailyRewardCollect();
  void PlayFrogClick();
  void PlayCatSound(std::int32_t badLuckId);
  void PlayGoodSun();
  void PlayBadSun();
  void PlayIntro();
  // The intro, then the screen's `song`. Before the intro is made (a first launch) the song is
  // asked for alone, and the intro plays once it is made if this screen is still up.
  void PlayIntroThen(platform::AudioClipRef GameManager::*song);
  void PlayBonus1BG();
  void PlayBonus2BG();
  void PlayBonus3BG();
  void PlayBonus4BG();
  void PlayBonus5BG();
  void PlayBonus6BG();
  void StopBonusSound();
  // On WinSounds, behind the "sound" guard like the other effects; a new one replaces the last.
  // The music ducks under it by kDuckDb, and comes back when it ends or is stopped.
  void PlayWinSound(const platform::AudioClipRef& clip);
  // The current screen's song: the song before it fades out first (never two at once),
  // then this one fades in; it ends, faded, when the screen is left. A bonus round's
  // music takes its place and hands it back when the round's music stops.
  void PlayScreenMusic(const platform::AudioClipRef& song);
  // The same by field: a song not made yet starts the moment the clips are bound.
  void PlayScreenMusic(platform::AudioClipRef GameManager::*song);
  // The clips have just been bound: the current screen's song, asked for too early, starts now.
  void ClipsBound();
  // Some screens stop BonusSounds directly: they hand the screen's song back with this.
  void ResumeScreenMusic();
  void StopWinSound();
  // On RoundEffects, behind the "sound" guard; a new one replaces the last, faded.
  void PlayRoundEffect(const platform::AudioClipRef& clip, bool loop);
  void StopRoundEffect();

  // The "sound" key the guarded sounds read; the main menu's switch writes it.
  bool SoundOn() const;
  // False when the store could not write it; the setting stays as it was.
  bool SetSoundOn(bool on);

  // The master mute and the music and effects volumes, applied to the whole mix.
  const AudioLevels& Levels() const { return levels_; }
  // Applies at once; false when they could not be saved (they still apply for this run).
  bool SetLevels(const AudioLevels& levels);

  // The player's choices of the settings screen, read and written through one store.
  ChoiceStore& Choices() { return *choices_; }
  // Reads reduced motion and larger text again and applies them from the next frame.
  void ApplyViewChoices();

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void ShowInterstial();

  std::string_view typeName() const override { return "GameManager"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

  static constexpr double kMusicFadeOutSeconds = 0.3;
  static constexpr double kMusicFadeInSeconds = 0.5;
  static constexpr double kDuckDb = -3.5;

 protected:
  void awake() override;
  void start() override;
  void onScreenLeft(std::string_view screen) override;

 private:
  platform::Routine EndSplash();
  platform::Routine SongAfterIntro(platform::AudioClipRef GameManager::*song);
  void HandleOnAdClosed();
  // After an audio reset: what was sounding, the screen's song or a round's, starts again.
  void RestartMusic(bool roundMusicPlayed);
  // The player's levels to the output, the music ducked while a win sound plays.
  void applyMix();
  platform::Routine Unduck(double seconds);
  void playGuarded(const platform::AudioClipRef& clip);
  void playOnAud(const platform::AudioClipRef& clip);
  void playBonusMusic(const platform::AudioClipRef& clip);
  platform::Routine CrossMusic(platform::AudioClipRef next);
  void crossMusic(platform::AudioClipRef next);

  engine::SlotConfig config_;
  std::unique_ptr<AudioLevelStore> levelStore_;
  std::unique_ptr<ChoiceStore> choices_;
  AudioLevels levels_;
  platform::AudioClipRef screenSong_;  // what the current screen asked for, to resume after a bonus round
  platform::AudioClipRef GameManager::*screenSongField_ = nullptr;
  std::string screenSongFor_;  // the screen that asked for screenSongField_
  platform::RoutineId musicFade_;
  double introEnds_ = 0;  // game time
  std::string introFor_;  // the screen whose intro waits to be made, or plays before its song
  bool introWaits_ = false;
  bool ducked_ = false;
  platform::RoutineId unduck_;
};

}  // namespace shell
