/*
 * Creates the engine slot and the settings stores on waking, loads the main menu shortly after
 * starting, and then serves the screens' sounds, music and adverts. Short effects go out as
 * one-shots on aud, while music, wins, suspense and round effects use channels of their own.
 * ScreenMusic is driven by one routine at a time, whose id is musicFade_, so code that takes over
 * the channel stops that routine first. screenSong_ holds the song to resume after bonus music or
 * an audio reset; screenSongField_ and introFor_ let a clip that is bound late still start on the
 * screen that asked for it.
 */
#include "shell/game_manager.h"

#include <cmath>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/language_choice.h"
#include "shell/view_choices.h"

namespace shell {

GameManager::GameManager(engine::SlotConfig config) : config_(config) {}
GameManager::~GameManager() = default;

void GameManager::awake() {
  // The object must outlast its own screen, because EndSplash loads the main menu over it.
  object().keepAcrossLoads();
  platform::Runtime& rt = runtime();
  slot = std::make_unique<engine::Slot>(rt.settings(), rt.random(), rt.wallClock(), rt.log(), config_);
  levelStore_ = std::make_unique<AudioLevelStore>(rt.settings(), rt.log());
  choices_ = std::make_unique<ChoiceStore>(rt.settings(), rt.log());
}

// The order matters: applyMix works from levels_, so the stored levels are read first, and the
// slot is initialised before EndSplash is started, so the menu never loads ahead of it.
void GameManager::start() {
  aud = object().get<platform::AudioChannel>();
  levels_ = levelStore_->read();
  applyMix();
  ApplyViewChoices();
  translateAdverts(runtime());
  slot->init();
  startRoutine(EndSplash());
  runtime().ads().initialize([] {});
  RequestBanner();
  RequestInterstitial();
}

platform::Routine GameManager::EndSplash() {
  co_await platform::wait(0.1);
  runtime().loadScreen(names::kMainMenu);
}

bool GameManager::SoundOn() const { return runtime().settings().getInt(kSoundKey, 0) == 0; }

// Stored inverted, to match SoundOn: on writes 0, off writes 1.
bool GameManager::SetSoundOn(bool on) { return runtime().settings().setInt(kSoundKey, on ? 0 : 1); }

bool GameManager::SetLevels(const AudioLevels& levels) {
  levels_ = levels;
  applyMix();
  return levelStore_->write(levels_);
}

// A missing channel or an unbound clip is silently skipped. The sound setting is not read here;
// playGuarded adds that test.
void GameManager::playOnAud(const platform::AudioClipRef& clip) {
  if (aud && clip) aud->playOneShot(clip);
}

void GameManager::playGuarded(const platform::AudioClipRef& clip) {
  if (SoundOn()) playOnAud(clip);
}

// Forgets any song asked for by field, so that a later ClipsBound cannot replace this one. A null
// song fades out what is playing and leaves nothing to resume.
void GameManager::PlayScreenMusic(const platform::AudioClipRef& song) {
  screenSongField_ = nullptr;
  screenSong_ = song;
  crossMusic(song);
}

// The field is recorded after the call, because the overload it calls clears screenSongField_. If
// the clip is still null, that call only fades the old song out, and ClipsBound starts the new one
// later.
void GameManager::PlayScreenMusic(platform::AudioClipRef GameManager::*song) {
  PlayScreenMusic(this->*song);
  screenSongField_ = song;
  screenSongFor_ = runtime().currentScreen();
}

// A waiting intro comes first: PlayIntroThen now finds the clip, clears introWaits_ and queues the
// song behind it. Otherwise a song starts only if screenSong_ is still null, so binding again does
// not restart one already asked for. Both cases compare the screen, as the player may have moved
// on.
void GameManager::ClipsBound() {
  if (introWaits_ && introGame && introFor_ == runtime().currentScreen() && screenSongField_ &&
      screenSongFor_ == introFor_) {
    PlayIntroThen(screenSongField_);
    return;
  }
  if (screenSongField_ && !screenSong_ && screenSongFor_ == runtime().currentScreen())
    PlayScreenMusic(screenSongField_);
}
void GameManager::ApplyViewChoices() { applyViewChoices(runtime(), readViewChoices(*choices_)); }

void GameManager::onScreenLeft(std::string_view screen) {
  ApplyViewChoices();  // the next screen is built and drawn by the choices as they stand now
  // With introFor_ cleared, SongAfterIntro and ClipsBound no longer match the screen that was
  // left, so its song cannot start on the next one.
  if (screen == introFor_) introFor_.clear();
  // A channel that belongs to another screen than the one left keeps its song.
  if (!ScreenMusic || ScreenMusic->ownerScreen() != screen) return;
  screenSong_ = nullptr;
  crossMusic(nullptr);
}

// Stopping the running fade first keeps two routines from setting the volume in turn. The volume
// stays where the old fade left it, and CrossMusic goes on from there.
void GameManager::crossMusic(platform::AudioClipRef next) {
  stopRoutine(musicFade_);
  musicFade_ = startRoutine(CrossMusic(std::move(next)));
}

platform::Routine GameManager::CrossMusic(platform::AudioClipRef next) {
  if (!ScreenMusic) co_return;
  // Out from wherever the last fade left the volume, then in: the songs never overlap.
  // The intro is a one-shot, which the channel's voice does not count; its last frames are silence.
  constexpr double kIntroTail = 0.05;
  // With an intro ending at time 14, a call at 13.9 still counts it as sounding and fades it out;
  // at 13.96 it counts as over, and the next song starts without waiting for a fade.
  const bool sounding = ScreenMusic->isPlaying() || runtime().clock().time + kIntroTail < introEnds_;
  const double from = sounding ? ScreenMusic->volume() : 0.0;
  // A fade-in cut short at volume 0.4 goes down from 0.4, reaching 0.2 after 0.15 of the 0.3
  // seconds, so there is no jump up to full volume first. From 0 the loop is skipped.
  for (double t = 0; from > 0 && t < kMusicFadeOutSeconds; t += runtime().deltaTime()) {
    ScreenMusic->setVolume(static_cast<float>(from * (1 - t / kMusicFadeOutSeconds)));
    co_await platform::nextFrame();
  }
  ScreenMusic->stop();
  if (!next) co_return;
  ScreenMusic->setVolume(0);
  ScreenMusic->clip = next;
  ScreenMusic->play();
  for (double t = 0; t < kMusicFadeInSeconds; t += runtime().deltaTime()) {
    ScreenMusic->setVolume(static_cast<float>(t / kMusicFadeInSeconds));
    co_await platform::nextFrame();
  }
  // The loop's last frame falls short of the full time, so the volume is set to exactly 1 here.
  ScreenMusic->setVolume(1);
}

// screenSong_ is left alone, so ResumeScreenMusic can bring the song back. The routine has to be
// stopped as well as the channel: a fade, or a song waiting for the intro's end, would otherwise
// start the screen's music under the round's.
void GameManager::playBonusMusic(const platform::AudioClipRef& clip) {
  if (!BonusSounds) return;
  // The round's music replaces the screen's at once: both are never heard together.
  stopRoutine(musicFade_);
  if (ScreenMusic) ScreenMusic->stop();
  BonusSounds->clip = clip;
  BonusSounds->play();
}

void GameManager::PlayButtonClick() { playGuarded(buttonClick); }
void GameManager::EnterGameButtonClick() { playGuarded(enterClick); }
void GameManager::PlayLineIncreased() { playGuarded(increaseLines); }
void GameManager::PlayBetIncreased() { playGuarded(increaseBet); }
void GameManager::PlayDailyRewardCollect() { playGuarded(dailyRewardCollectClip); }
void GameManager::PlayFrogClick() { playGuarded(clickFrogBonus2); }

void GameManager::PlayStartSpinning() {
  if (SoundOn() && spinPlayer) spinPlayer->play();
}

// The stop is outside the sound guard, so a spin sound already running ends even if the setting
// was turned off meanwhile.
void GameManager::PlayStopSpin() {
  if (spinPlayer) spinPlayer->stop();
  playGuarded(stopSpinningClip);
}

void GameManager::PlayReelStop(int reel) {
  if (spinPlayer) spinPlayer->stop();
  PlayTake(stopSpinningClip, reel);
}

// Take 0 is the clip and take n is takes[n - 1]. With four takes, take 4 plays takes[3], and take
// 5 falls back to the clip itself. Negative numbers play nothing.
void GameManager::PlayTake(const platform::AudioClipRef& clip, int take) {
  if (!clip || take < 0) return;
  const auto index = static_cast<std::size_t>(take);
  playGuarded(index == 0 || index > clip->takes.size() ? clip : clip->takes[index - 1]);
}

void GameManager::PlaySuspense(const platform::AudioClipRef& clip) {
  if (!SuspenseSounds) return;
  if (!clip || !SoundOn()) {
    SuspenseSounds->stop();
    return;
  }
  SuspenseSounds->clip = clip;
  SuspenseSounds->play();
}

// Id 7 has its own sound, ids below 5 share catAdd, and the rest (5, 6 and above 7) share
// catBonus.
void GameManager::PlayCatSound(std::int32_t badLuckId) {
  if (badLuckId == 7)
    playGuarded(catBonusSpecial);
  else if (badLuckId < 5)
    playGuarded(catAdd);
  else
    playGuarded(catBonus);
}

void GameManager::PlayGoodSun() { playOnAud(goodSun); }
void GameManager::PlayBadSun() { playOnAud(badSun); }
void GameManager::PlayIntro() {
  if (!ScreenMusic || !introGame) return;
  stopRoutine(musicFade_);
  ScreenMusic->stop();
  // An interrupted fade may have left the channel quiet, and the intro is not faded in.
  ScreenMusic->setVolume(1);
  ScreenMusic->playOneShot(introGame);
  introEnds_ = runtime().clock().time + introGame->seconds();
}

// When the intro is not bound yet, the song is asked for by field, which also records the screen
// that ClipsBound compares with introFor_.
void GameManager::PlayIntroThen(platform::AudioClipRef GameManager::*song) {
  introFor_ = runtime().currentScreen();
  introWaits_ = !introGame;
  if (introWaits_) {
    PlayScreenMusic(song);
    return;
  }
  PlayIntro();
  // Kept in musicFade_ so that whatever next takes the channel also cancels the waiting song.
  musicFade_ = startRoutine(SongAfterIntro(song));
}

platform::Routine GameManager::SongAfterIntro(platform::AudioClipRef GameManager::*song) {
  co_await platform::wait(introGame->seconds());
  // This call reaches crossMusic, which stops musicFade_, the id of this very routine: keep it the
  // last step.
  if (introFor_ == runtime().currentScreen()) PlayScreenMusic(song);
}
void GameManager::PlayBonus1BG() { playBonusMusic(bonus1BG); }
void GameManager::PlayBonus2BG() { playBonusMusic(bonus2BG); }
void GameManager::PlayBonus3BG() { playBonusMusic(bonus3BG); }
void GameManager::PlayBonus4BG() { playBonusMusic(bonus4BG); }
void GameManager::PlayBonus5BG() { playBonusMusic(bonus5BG); }
void GameManager::PlayBonus6BG() { playBonusMusic(bonus6BG); }

void GameManager::PlayWinSound(const platform::AudioClipRef& clip) {
  if (!WinSounds || !clip || !SoundOn()) return;
  WinSounds->clip = clip;
  WinSounds->play();
  ducked_ = true;
  applyMix();
  // Without this, the last win's timer would end the duck too early: with 3-second clips started
  // at 0 and 2, the music would return at 3 instead of 5.
  stopRoutine(unduck_);
  unduck_ = startRoutine(Unduck(clip->seconds()));
}

// Starts from the player's levels on each call, so repeated ducks do not add up. At -3.5 dB the
// factor is about 0.67: music at 0.5 goes out at about 0.33.
void GameManager::applyMix() {
  platform::MixLevels mix = levels_.mix();
  if (ducked_) mix.music *= static_cast<float>(std::pow(10.0, kDuckDb / 20));
  runtime().audio().setMixLevels(mix);
}

platform::Routine GameManager::Unduck(double seconds) {
  co_await platform::wait(seconds);
  ducked_ = false;
  applyMix();
}

void GameManager::PlayRoundEffect(const platform::AudioClipRef& clip, bool loop) {
  if (!RoundEffects || !clip || !SoundOn()) return;
  RoundEffects->clip = clip;
  RoundEffects->setLoop(loop);
  RoundEffects->play();
}

void GameManager::StopRoundEffect() {
  if (RoundEffects) RoundEffects->stop();
}

// The timer that would end the duck is cancelled, so the duck has to be lifted here.
void GameManager::StopWinSound() {
  if (WinSounds) WinSounds->stop();
  stopRoutine(unduck_);
  ducked_ = false;
  applyMix();
}

void GameManager::StopBonusSound() {
  if (BonusSounds) BonusSounds->stop();
  ResumeScreenMusic();
}

// Does nothing while the channel is playing, so an extra call does not restart the song.
void GameManager::ResumeScreenMusic() {
  if (screenSong_ && ScreenMusic && !ScreenMusic->isPlaying()) crossMusic(screenSong_);
}

void GameManager::RequestBanner() {
  platform::AdService& ads = runtime().ads();
  const platform::AdSize size = ads.adaptiveBannerSize(platform::AdSize::kFullWidth);
  bannerView = ads.createBanner(ads.units().banner, size, platform::AdPosition::Bottom);
  bannerView->load(platform::AdRequest{});
}

void GameManager::ShowBanner() {
  if (bannerView) bannerView->show();
}

void GameManager::HideBanner() {
  if (bannerView) bannerView->hide();
}

// The advert and its handler are set up once; later calls only load again, so HandleOnAdClosed is
// not registered twice.
void GameManager::RequestInterstitial() {
  if (!interstitial) {
    interstitial = runtime().ads().createInterstitial(runtime().ads().units().interstitial);
    // The controller lives for the whole run, so the handler never outlives it.
    interstitial->onClosed.add([this] { HandleOnAdClosed(); });
  }
  interstitial->load(platform::AdRequest{});
}

void GameManager::ShowInterstial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
  RequestInterstitial();
}

// Some devices lose the audio route while a full-screen advert plays; a reset brings it back.
void GameManager::HandleOnAdClosed() {
  // Has to be read before the reset, which stops the channel and would make the answer false.
  const bool roundMusicPlayed = BonusSounds && BonusSounds->isPlaying();
  runtime().resetAudio();
  RestartMusic(roundMusicPlayed);
}

// The reset forgot every sound but not the player's levels, which the output keeps, nor the
// channels' buses and volumes, which they tell it again with their next sound.
void GameManager::RestartMusic(bool roundMusicPlayed) {
  // The reset cut off any intro, so CrossMusic must not take it as still sounding and fade out
  // silence.
  introEnds_ = 0;
  if (roundMusicPlayed) {
    BonusSounds->play();
  } else if (screenSong_) {
    crossMusic(screenSong_);
  }
}

void GameManager::requireFields(platform::RequiredFields& need) const {
  for (const auto& [name, channel] : {std::pair{"aud", &aud},
                                      {"spinPlayer", &spinPlayer},
                                      {"collectCoins", &collectCoins},
                                      {"BonusSounds", &BonusSounds},
                                      {"ScreenMusic", &ScreenMusic},
                                      {"WinSounds", &WinSounds},
                                      {"RoundEffects", &RoundEffects},
                                      {"CoinRun", &CoinRun}})
    need(name, *channel);
  // PlayStartSpinning plays the channel without giving it a clip, so the channel must come with
  // its own.
  need("spinPlayer's clip", spinPlayer && spinPlayer->clip);
  need("collectCoins' clip", collectCoins && collectCoins->clip);
  need("the clips", std::vector<platform::AudioClipRef>{
                        buttonClick,     increaseLines,   increaseBet,  stopSpinningClip, dailyRewardCollectClip,
                        clickFrogBonus2, badSun,          goodSun,      enterClick,       catAdd,
                        catBonus,        catBonusSpecial, bonus1BG,     bonus2BG,         bonus3BG,
                        bonus4BG,        bonus5BG,        bonus6BG,     introGame,        menuMusic,
                        machineMusic,    jaguarRun,       rouletteSpin, rouletteStop,     diceRattle,
                        diceLand,        winSting,        bigWinJingle, hugeWinJingle,    megaWinJingle,
                        jackpotFanfare,  bonusEntrySting, coinRunWin,   coinRunBig,       coinRunHuge,
                        coinRunMega,     softTick});
}

}  // namespace shell
