/*
 * Picks the coin sound for a win's tier and times it. PourAfterSting() may start a run early;
 * Started() then either lets that run go on or stops everything and starts the sound its own tier
 * calls for. Ended() silences only the tiers below a win, and stop() cancels both a sounding run
 * and one still waiting in early_.
 */
#include "machine/count_up_coins.h"

#include <algorithm>
#include <utility>

#include "machine/win_show.h"
#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/player_choices.h"

namespace machine {
namespace {

platform::AudioClipRef runFor(const shell::GameManager& gm, WinTier tier) {
  switch (tier) {
    case WinTier::kWin:
      return gm.coinRunWin;
    case WinTier::kBig:
      return gm.coinRunBig;
    case WinTier::kHuge:
      return gm.coinRunHuge;
    case WinTier::kMega:
      return gm.coinRunMega;
    default:
      return nullptr;
  }
}

}  // namespace

void CountUpCoins::start() { gm_ = runtime().findComponent<shell::GameManager>(names::kController); }

void CountUpCoins::PourAfterSting(std::uint64_t won, std::uint64_t stake) {
  if (!gm_ || !gm_->winSting) return;
  stop();
  tier_ = winTier(won, stake);
  if (tier_ < WinTier::kWin) return;
  // A sting of 1.5 seconds starts the run after 1.4. One shorter than the overlap would give a
  // negative wait, so it starts at 0.
  early_ = startRoutine(PourLater(std::max(0.0, gm_->winSting->seconds() - kStingTailSeconds)));
}

platform::Routine CountUpCoins::PourLater(double seconds) {
  co_await platform::wait(seconds);
  // Cleared before pouring, so that a later stop() does not try to stop a routine that is already
  // finishing.
  early_ = {};
  pour();
  poured_ = true;
}

void CountUpCoins::pour() {
  if (gm_->CoinRun) gm_->CoinRun->playOneShot(runFor(*gm_, tier_));
  pouring_ = true;
}

void CountUpCoins::Started(std::uint64_t won, std::uint64_t stake) {
  if (!gm_) return;
  const WinTier tier = winTier(won, stake);
  // The exchange clears the mark whether or not the tiers match, so an early run counts for one
  // count-up only.
  if (std::exchange(poured_, false) && tier == tier_) return;  // pouring since the sting's tail
  stop();
  tier_ = tier;
  if (tier_ >= WinTier::kWin) {
    pour();
  } else if (gm_->Choices().isOn(shell::kQuietReturnsChoice) && gm_->CoinRun) {
    gm_->CoinRun->clip = gm_->softTick;
    gm_->CoinRun->play();
  } else if (gm_->collectCoins) {
    gm_->collectCoins->play();
  }
}

void CountUpCoins::Ended() {
  // A run ends on its own; what follows the count-up stops with it.
  if (!gm_ || tier_ >= WinTier::kWin) return;
  if (gm_->collectCoins) gm_->collectCoins->stop();
  if (gm_->CoinRun) gm_->CoinRun->stop();
}

// needsTick() asks for ticks only while a run pours or waits, so a press does not cut the softer
// sounds of a returned stake.
void CountUpCoins::tick(float) {
  const platform::Runtime& rt = runtime();
  if (rt.pointer().pressed || rt.keyPressed(platform::Key::Space) || rt.keyPressed(platform::Key::Enter)) stop();
}

void CountUpCoins::stop() {
  pouring_ = false;
  poured_ = false;
  if (early_.value != 0) stopRoutine(std::exchange(early_, {}));
  if (gm_ && gm_->CoinRun) gm_->CoinRun->stop();
}

void CountUpCoins::requireFields(platform::RequiredFields& need) const { need("the controller", gm_); }

}  // namespace machine
