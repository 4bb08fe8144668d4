// The spin control and the step-by-step presentation of a spin's result.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "machine/autoplay.h"
#include "machine/count_up.h"
#include "machine/count_up_coins.h"
#include "machine/g_manager.h"
#include "machine/low_credit.h"
#include "machine/manager.h"
#include "machine/suspense_show.h"
#include "machine/win_lines_show.h"
#include "machine/win_show.h"
#include "platform/audio_channel.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace machine {
namespace {

// What a label shows as a count, or `fallback` when it holds anything but digits.
std::uint64_t shownCount(const platform::Handle<platform::Label>& label, std::uint64_t fallback) {
  if (!label) return fallback;
  const std::string& text = label->text;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

void showCount(const platform::Handle<platform::Label>& label, std::uint64_t value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

void gManager::OnBetClick() {
  if (!slot_) return;
  if (autoplay_ && autoplay_->onSpinPress()) return;
  // A press during a banner only ends it: skipping the show never costs a stake.
  if (winShow_ && winShow_->shownBanner()) {
    winShow_->EndBanner();
    return;
  }
  PlaySpin();
}

void gManager::PlaySpin() {
  if (!slot_) return;
  if (winShow_) winShow_->EndBanner();
  if (auto* lines = object().get<WinLinesShow>()) lines->End();
  UpdateLeafs();
  if (slot_->simulator) {
    startRoutine(simulator());
    return;
  }
  if (fastForward != kNotPresenting) {
    fastForward = kFastStop;
    return;
  }
  UpdateBadLuck(false);
  if (m->onClickButton() == -1) {
    gm->PlayButtonClick();
    // Say why nothing spins, and what the player can do about it.
    if (auto* low = object().get<LowCredit>();
        low && slot_->getState() == engine::SlotState::BET && slot_->getCredit() < slot_->getBetPrice())
      low->offer();
    return;
  }
  for (int cell = 0; cell < kCells; ++cell)
    if (platform::Image* image = cellImage(cell)) image->setEnabled(false);
  adCadence.spinStarted(runtime().time());
  startRoutine(hi(Presentation::kSpin));
  fastForward = kPresenting;
}

platform::Routine gManager::hi(Presentation from) {
  const bool spin = from == Presentation::kSpin;
  // A win's size is measured against the stake it was played at, whatever the controls do meanwhile.
  spinStake_ = totalStake(*slot_);
  pace_ = spinPace(static_cast<shell::SpinSpeed>(gm->Choices().read(shell::kSpinSpeedChoice)));
  setControlsInteractable(false);
  if (spin) {
    co_await startSpin();
    co_await stopReels();
    co_await showWins();
  }
  co_await playAwardsAndRounds(spin);
  co_await payAndCountUp(spin);
  endPresentation(spin);
}

// Clears the last spin's wins, runs the reels, and shows the credit from before this spin's wins.
platform::Routine gManager::startSpin() {
  for (int j = 0; j < kLines; ++j) showLine(j, false);
  for (const auto& reel : BackReels)
    if (reel) reel->show();
  playFlash = false;
  WinSpr.clear();
  spNormal.clear();
  spLarge.clear();
  if (paidText) paidText->text.clear();
  showCount(prizePlate, 0);
  gm->PlayStartSpinning();
  co_await platform::wait(pace_.scaled(0.2));

  const engine::SlotData& data = slot_->getData();
  const std::int64_t beforeWins =
      std::int64_t{data.credit} - data.slotPrize - slot_->getSenaPrize() - jackpot12(*slot_) - slot_->getBadLuckPrize();
  showCount(CreditPlate, static_cast<std::uint64_t>(std::max<std::int64_t>(beforeWins, 0)));
  co_await platform::wait(pace_.scaled(0.2));
}

// Stops the reels left to right, noting the winning cells for the flashing; a fast stop skips the pauses,
// and at turbo the five land together. A reel that can still complete a bonus or jackpot row spins on.
platform::Routine gManager::stopReels() {
  auto* suspense = object().get<SuspenseShow>();
  if (suspense) suspense->SpinStarted(*slot_, characters);
  for (int reel = 0; reel < kReels; ++reel) {
    if (suspense && suspense->awaited(reel) && fastForward != kFastStop) {
      suspense->Awaiting(reel);
      co_await waitUnlessSkipped(pace_.scaled(SuspenseShow::kExtraSeconds));
    }
    for (int row = 0; row < engine::kRows; ++row) {
      const int cell = engine::cellIndex(reel, row);
      const Sprites& normal = row == 0 ? UpperSprites : row == 1 ? MidSprites : DownSprites;
      const Sprites& large = row == 0 ? UpperSpritesLarge : row == 1 ? MidSpritesLarge : DownSpritesLarge;
      platform::Image* image = cellImage(cell);
      if (!image) continue;
      showSprite(*image, spriteAt(normal, characters[cell]));
      if (winners[cell] != 0) {
        WinSpr.emplace_back(image);
        spLarge.push_back(spriteAt(large, characters[cell]));
        spNormal.push_back(spriteAt(normal, characters[cell]));
      }
    }
    // The reel is seen to land: its running strip goes, the others' keep turning.
    if (static_cast<std::size_t>(reel) < BackReels.size() && BackReels[static_cast<std::size_t>(reel)])
      BackReels[static_cast<std::size_t>(reel)]->hide();
    // Landing alone, each reel's stop is a step higher; landing together, they sound as one.
    if (pace_.reelsTogether)
      gm->PlayStopSpin();
    else
      gm->PlayReelStop(reel);
    if (suspense) suspense->Landed(reel);
    if (winShow_ && reel == kReels - 1)
      winShow_->ReelsStopped(
          *slot_,
          std::uint64_t{slot_->getSlotPrize()} + slot_->getBadLuckPrize() + slot_->getSenaPrize() + jackpot12(*slot_),
          spinStake_);
    // Straight from the reels to the count-up: its coins come in on the sting's tail.
    const bool straightToCountUp =
        slot_->getState() == engine::SlotState::BET && slot_->getSenaPrize() == 0 && jackpot12(*slot_) == 0;
    if (coins_ && reel == kReels - 1 && straightToCountUp)
      coins_->PourAfterSting(std::uint64_t{slot_->getSlotPrize()} + slot_->getBadLuckPrize(), spinStake_);
    const bool landsWithTheNext = pace_.reelsTogether && reel < kReels - 1;
    if (fastForward != kFastStop && !landsWithTheNext) co_await platform::wait(pace_.scaled(0.15));
  }
  for (const auto& reel : BackReels)
    if (reel) reel->hide();
  if (suspense) suspense->Clear();
}

// Flashes the winning cells, shows the paid prize, the sena draw and the winning lines.
platform::Routine gManager::showWins() {
  platform::Log& log = runtime().log();
  playFlash = true;
  // One flashing routine at a time: the last spin's may still be in one of its waits.
  stopRoutine(flashing_);
  flashing_ = startRoutine(PlayFlashing());
  co_await platform::wait(pace_.scaled(0.1));

  log.line("Playing Paid Animation");
  UpdateBadLuck(true);
  paidAmount = static_cast<std::int32_t>(slot_->getSlotPrize() + slot_->getBadLuckPrize());
  showCount(prizePlate, static_cast<std::uint64_t>(paidAmount));
  co_await platform::wait(pace_.scaled(0.1));

  log.line("Playing Lines");
  UpdateSenaText(true);
  const std::uint32_t lineMask = slot_->getLinePrizeMask();
  for (int j = 0; j < kLines; ++j)
    showLine(j, ((lineMask >> j) & 1u) != 0 && static_cast<std::uint32_t>(j) < slot_->getLines());
  co_await platform::wait(pace_.scaled(0.5));
  co_await platform::wait(pace_.scaled(0.1));
}

// A spin's sena or jackpot award, then the bonus round its state asks for, each waited out to its hand-back.
platform::Routine gManager::playAwardsAndRounds(bool spin) {
  if (spin) {
    runtime().log().line("Playing Bonuses");
    m->CreateAward(slot_->getSenaPrize(), jackpot12(*slot_));
  }
  co_await waitWhile([this] { return awardingSena || awardingJackpot; });
  UpdateSenaText(false);
  if (slot_->getState() != engine::SlotState::BET) m->CreateBonusRound(slot_->getState());
  co_await waitWhile([this] { return awardingBonus; });
}

// Shows what the presentation pays and counts it onto the credit; a press from here on skips to the end.
platform::Routine gManager::payAndCountUp(bool spin) {
  runtime().log().line("Paying Bonus Amount");
  // A stranded round's spin was shown in full on the credit label already; only the round is paid here.
  const std::uint32_t paid =
      spin ? slot_->getSlotPrize() + slot_->getBonusPrize() + slot_->getBadLuckPrize() : slot_->getBonusPrize();
  paidAmount = static_cast<std::int32_t>(paid);
  if (paid < 1) co_return;
  showCount(prizePlate, paid);
  if (!spin) showCount(CreditPlate, slot_->getCredit() - std::min(slot_->getCredit(), paid));
  // A fast stop of the reels is spent: only a press during the payment skips it.
  fastForward = kPresenting;
  co_await waitUnlessSkipped(pace_.scaled(kPaymentShownSeconds));

  if (coins_ && fastForward != kFastStop) coins_->Started(paid, spinStake_);
  if (paidText && paidText->text.empty()) showCount(paidText, 0);
  co_await countUp(paid);
  if (coins_) coins_->Ended();
  // A payment the player skipped shows its banner's final figure at once.
  if (winShow_) winShow_->CountUpEnded(paid, spinStake_, fastForward == kFastStop);
}

// Moves `paid` from the prize label onto the credit and paid labels in growing steps; a press
// puts every label at its final value at once.
platform::Routine gManager::countUp(std::uint32_t paid) {
  // Counted in the routine's own wide integers: a credit past 2^31 must not wrap.
  std::uint64_t credit = shownCount(CreditPlate, slot_->getCredit() - std::min(slot_->getCredit(), paid));
  std::uint64_t paidShown = shownCount(paidText, 0);
  std::uint64_t toPay = shownCount(prizePlate, paid);
  std::int64_t i = 1;
  co_await waitUnlessSkipped(pace_.scaled(kCountUpStartSeconds));
  platform::Pace pace(pace_.countUpStepsPerSecond(paid));
  for (;;) {
    if (fastForward == kFastStop) {
      const std::uint64_t left = static_cast<std::uint64_t>(std::int64_t{paid} - i + 1);
      showCount(CreditPlate, credit + left);
      showCount(paidText, paidShown + left);
      showCount(prizePlate, toPay - std::min(toPay, left));
      break;
    }
    const std::int64_t s = countUpStep(std::int64_t{paid} - i);
    credit += static_cast<std::uint64_t>(s);
    paidShown += static_cast<std::uint64_t>(s);
    toPay -= std::min(toPay, static_cast<std::uint64_t>(s));
    showCount(CreditPlate, credit);
    showCount(paidText, paidShown);
    showCount(prizePlate, toPay);
    i += s;
    if (i > std::int64_t{paid}) break;
    co_await pace.next();
  }
}

// Hands the controls back; a spin also counts towards the interstitial advert's cadence.
void gManager::endPresentation(bool spin) {
  UpdateTexts();
  setControlsInteractable(true);
  if (SpinButton) SpinButton->interactable = true;
  fastForward = kNotPresenting;
  runtime().log().line(fmt::format("Presentation paid {}", paidAmount));
  if (!spin) return;
  if (auto* lines = object().get<WinLinesShow>()) lines->Begin(*slot_, characters);
  const AdCadence::Due due = adCadence.presentationEnded(runtime().time(), pace_.waitScale < 1);
  if (due.request) gm->RequestInterstitial();
  if (due.show) gm->ShowInterstial();
}

platform::Routine gManager::waitWhile(std::function<bool()> held) {
  while (held()) co_await platform::wait(pace_.scaled(0.5));
}

platform::Routine gManager::waitUnlessSkipped(double seconds) {
  // Ends on the frame a plain wait would, unless a press comes first.
  if (fastForward == kFastStop) co_return;
  const double end = runtime().time() + seconds;
  do {
    co_await platform::nextFrame();
  } while (fastForward != kFastStop && runtime().time() + platform::kTimeTolerance < end);
}

platform::Routine gManager::PlayFlashing() {
  // The next spin empties the lists during a wait: check them again after every wait.
  const auto listed = [this](std::size_t k) {
    return playFlash && k < WinSpr.size() && k < spLarge.size() && k < spNormal.size();
  };
  // Reduced motion: every winning cell stays enlarged until the next spin, in place of the alternation.
  if (runtime().reducedMotion()) {
    for (std::size_t k = 0; listed(k); ++k) {
      if (!WinSpr[k]) continue;
      showSprite(*WinSpr[k], spLarge[k]);
      bringToFront(WinSpr[k]->object());
    }
    while (listed(0)) co_await platform::wait(0.5);
  }
  while (listed(0)) {
    for (std::size_t k = 0; listed(k); ++k) {
      if (WinSpr[k]) {
        showSprite(*WinSpr[k], spLarge[k]);
        bringToFront(WinSpr[k]->object());
      }
      co_await platform::wait(0.5);
      if (!listed(k)) co_return;
      if (WinSpr[k]) showSprite(*WinSpr[k], spNormal[k]);
      co_await platform::wait(0.5);
    }
  }
  co_await platform::wait(0.1);
}

}  // namespace machine
