// The start-up screen: the splash picture, and the controller "m" that outlives it.

#include "art/sound_catalogue.h"
#include "layout/kit.h"
#include "layout/screens.h"
#include "machine/session.h"
#include "names/names.h"
#include "platform/audio_channel.h"
#include "shell/game_manager.h"

namespace layout {
namespace {

// A channel some screen plays on through the controller, so it stops when that screen is left.
platform::Handle<platform::AudioChannel> addChannel(platform::SceneObject& parent, std::string name,
                                                    platform::AudioBus bus, bool loop = true) {
  auto& channel = parent.createChild(std::move(name)).add<platform::AudioChannel>();
  channel.setLoop(loop);
  channel.setBus(bus);
  channel.stopsWithScreen = true;
  return channel;
}

void bindClips(shell::GameManager& gm, const art::ClipCatalogue& clips) {
  gm.buttonClick = clips.clip("buttonClick");
  gm.increaseLines = clips.clip("increaseLines");
  gm.increaseBet = clips.clip("increaseBet");
  gm.stopSpinningClip = clips.clip("stopSpinningClip");
  gm.dailyRewardCollectClip = clips.clip("dailyRewardCollectClip");
  gm.clickFrogBonus2 = clips.clip("clickFrogBonus2");
  gm.badSun = clips.clip("badSun");
  gm.goodSun = clips.clip("goodSun");
  gm.enterClick = clips.clip("enterClick");
  gm.catAdd = clips.clip("catAdd");
  gm.catBonus = clips.clip("catBonus");
  gm.catBonusSpecial = clips.clip("catBonusSpecial");
  gm.bonus1BG = clips.clip("bonus1BG");
  gm.bonus2BG = clips.clip("bonus2BG");
  gm.bonus3BG = clips.clip("bonus3BG");
  gm.bonus4BG = clips.clip("bonus4BG");
  gm.bonus5BG = clips.clip("bonus5BG");
  gm.bonus6BG = clips.clip("bonus6BG");
  gm.introGame = clips.clip("introGame");
  gm.jaguarRun = clips.clip("jaguarRun");
  gm.rouletteSpin = clips.clip("rouletteSpin");
  gm.rouletteStop = clips.clip("rouletteStop");
  gm.diceRattle = clips.clip("diceRattle");
  gm.diceLand = clips.clip("diceLand");
  gm.menuMusic = clips.clip("menuMusic");
  gm.machineMusic = clips.clip("machineMusic");
  gm.winSting = clips.clip("winSting");
  gm.bigWinJingle = clips.clip("bigWinJingle");
  gm.hugeWinJingle = clips.clip("hugeWinJingle");
  gm.megaWinJingle = clips.clip("megaWinJingle");
  gm.jackpotFanfare = clips.clip("jackpotFanfare");
  gm.bonusEntrySting = clips.clip("bonusEntrySting");
  gm.coinRunWin = clips.clip("coinRunWin");
  gm.coinRunBig = clips.clip("coinRunBig");
  gm.coinRunHuge = clips.clip("coinRunHuge");
  gm.coinRunMega = clips.clip("coinRunMega");
  gm.softTick = clips.clip("softTick");
  gm.suspenseRise = clips.clip("suspenseRise");
  gm.suspenseLand = clips.clip("suspenseLand");
  gm.suspenseMiss = clips.clip("suspenseMiss");
  gm.triggerNote = clips.clip("triggerNote");
  if (gm.spinPlayer) gm.spinPlayer->clip = clips.clip(art::kSpinLoopClip);
  if (gm.collectCoins) gm.collectCoins->clip = clips.clip(art::kCoinLoopClip);
}

void buildController(platform::Runtime& runtime, const Assets& assets, engine::SlotConfig config) {
  auto& m = runtime.createObject(std::string(names::kController));
  m.add<platform::AudioChannel>();  // aud: every one-shot effect
  auto& gm = m.add<shell::GameManager>(config);
  m.add<machine::Session>();  // after the controller, which loads the saved game as it starts
  // Channels that must be told apart live on objects of their own.
  gm.spinPlayer = addChannel(m, "SpinPlayer", platform::AudioBus::kEffects);
  gm.collectCoins = addChannel(m, "CollectCoins", platform::AudioBus::kEffects);
  gm.BonusSounds = addChannel(m, "BonusSounds", platform::AudioBus::kMusic);
  gm.ScreenMusic = addChannel(m, "ScreenMusic", platform::AudioBus::kMusic);
  gm.ScreenMusic->stopsWithScreen = false;  // the controller fades it out itself, more slowly
  gm.WinSounds = addChannel(m, "WinSounds", platform::AudioBus::kEffects, false);
  gm.RoundEffects = addChannel(m, "RoundEffects", platform::AudioBus::kEffects);
  gm.CoinRun = addChannel(m, "CoinRun", platform::AudioBus::kEffects);
  gm.SuspenseSounds = addChannel(m, "SuspenseSounds", platform::AudioBus::kEffects, false);
  // Until the sounds are made, every clip is empty and plays nothing; the frames never wait for them.
  m.add<BindClipsWhenReady>(assets.clips, [&gm, &runtime](const art::ClipCatalogue& clips) {
    for (const std::string& line : clips.skipped()) runtime.log().line(line);
    bindClips(gm, clips);
    gm.ClipsBound();
  });
}

}  // namespace

void registerStartup(platform::Runtime& runtime, const Assets& assets, engine::SlotConfig config) {
  runtime.registerScreen(std::string(names::kStartup), [&assets, config](platform::Runtime& rt) {
    // The main menu's backdrop, hidden under the splash: it is rasterised with the splash's first
    // frame, so the menu's first frame has only its small pictures left to draw.
    addScreenCanvas(rt, assets.sprites.sprite("MainMenuBackground")).parent()->setName("MenuBackdrop");
    auto& fit = addScreenCanvas(rt, assets.sprites.sprite("SplashBackground"));
    addImage(fit, "Logo", assets.sprites.sprite("Logo"), {0, 20});
    buildController(rt, assets, config);
  });
}

}  // namespace layout
