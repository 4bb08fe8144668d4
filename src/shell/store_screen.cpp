/*
 * Runs the store: a daily credit, a rewarded video and credit packs, all paid into the
 * controller's slot and followed by a refresh of the credit plate. Two routines work beside the
 * presses: one rewrites the daily countdown each second until the credit is due, the other polls
 * the advert until it can be shown. An advert's events decide when the next is requested, with
 * showing_ and requestWhenClosed_ carrying the state between them.
 */
#include "shell/store_screen.h"

#include <fmt/format.h>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/translate.h"

namespace shell {

void StoreScreen::start() {
  gm = runtime().findComponent<GameManager>(names::kController);
  showCredit();
  // Must be off before the request below, because CheckRewardVideo only polls while the button is
  // off.
  if (btnVideoReward) btnVideoReward->interactable = false;
  RequestRewardBasedVideo();
  daily_ = startRoutine(DailyReward());
  if (gm) gm->HideBanner();
  runtime().focus().setBackControl(BackButton.get());
  runtime().focus().set(BackButton.get());
}

void StoreScreen::showCredit() {
  if (CreditPlate && gm) CreditPlate->text = std::to_string(gm->slot->getCredit());
}

void StoreScreen::OnBackButtonClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kMainMenu);
}

// The largest unit present picks the form: 45 gives "45segs", 125 gives "2m5s" and 3725 gives
// "1h2m5s".
std::string StoreScreen::setToString(std::uint32_t seconds) {
  const std::uint32_t h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
  if (seconds < 60) return fmt::format("{}segs", s);
  if (seconds < 3600) return fmt::format("{}m{}s", m, s);
  return fmt::format("{}h{}m{}s", h, m, s);
}

platform::Routine StoreScreen::DailyReward() {
  while (true) {
    const std::uint32_t seconds = gm ? gm->slot->nextDailyCredit() : 0;
    if (seconds == 0) {
      // The text is chosen by language at run time, hence fmt::runtime. The routine then ends;
      // claiming the credit starts a new one.
      if (dailyRewardPlate)
        dailyRewardPlate->text = fmt::format(fmt::runtime(inLanguage(kDailyReadyText)), kDailyRewardCredits);
      co_return;
    }
    if (dailyRewardPlate)
      dailyRewardPlate->text = inLanguage(kDailyWaitPrefix) + setToString(seconds) + inLanguage(kDailyWaitSuffix);
    co_await platform::wait(1);
  }
}

std::string StoreScreen::inLanguage(std::string_view variants) const {
  return Translate::part(variants, Translate::languageFor(runtime().deviceLanguage()));
}

void StoreScreen::OnDailyRewardClick() {
  if (!gm || gm->slot->nextDailyCredit() != 0) return;
  // Any result but 0 counts as not credited: no sound, and the countdown is left as it is.
  if (gm->slot->addDailyCredit(kDailyRewardCredits) != 0) return;
  gm->PlayDailyRewardCollect();
  showCredit();
  stopRoutine(daily_);
  daily_ = startRoutine(DailyReward());
}

void StoreScreen::RequestRewardBasedVideo() {
  rewardedAd = runtime().ads().createRewarded(runtime().ads().units().rewarded);
  // The advert belongs to this screen and dies with it, so its handlers never outlive it.
  rewardedAd->onEarnedReward.add([this](const platform::AdReward& reward) { HandleUserEarnedReward(reward); });
  rewardedAd->onFailedToShow.add([this](const platform::AdError& error) { HandleAdFailedToShow(error); });
  rewardedAd->onClosed.add([this] { HandleAdClosed(); });
  rewardedAd->load(platform::AdRequest{});
  startRoutine(CheckRewardVideo());
}

platform::Routine StoreScreen::CheckRewardVideo() {
  // Looks every 3 seconds and ends once the advert has loaded and the button is on.
  while (btnVideoReward && !btnVideoReward->interactable) {
    btnVideoReward->interactable = rewardedAd && rewardedAd->isLoaded();
    co_await platform::wait(3);
  }
}

void StoreScreen::OnWatchVideo() {
  // A second press while a video shows would fail that show and replace the advert the player is watching.
  if (showing_ || !rewardedAd || !rewardedAd->isLoaded()) return;
  // Set before show(), so that a failure reported from within that call can clear it and not be
  // overwritten.
  showing_ = true;
  rewardedAd->show();
}

void StoreScreen::HandleUserEarnedReward(const platform::AdReward& reward) {
  runtime().log().line(fmt::format("HandleUserEarnedReward event received for {} {}", reward.amount, reward.type));
  // The amount in the event is only logged; what is paid is up to the slot.
  if (gm) gm->slot->AddRewardCredit();
  showCredit();
  // A reward may arrive before or after the close. During the show the request waits for
  // HandleAdClosed; after it, the request is made at once.
  if (showing_)
    requestWhenClosed_ = true;
  else
    RequestRewardBasedVideo();
}

void StoreScreen::HandleAdFailedToShow(const platform::AdError&) {
  showing_ = false;
  RequestRewardBasedVideo();
}

void StoreScreen::HandleAdClosed() {
  showing_ = false;
  // Reading and clearing the flag together makes one reward lead to one request.
  if (std::exchange(requestWhenClosed_, false)) RequestRewardBasedVideo();
}

void StoreScreen::giveCredit(std::uint32_t amount) {
  if (gm) gm->slot->addCredit(amount, "pack");
  showCredit();
}

void StoreScreen::Givecredit1_Reward() { giveCredit(50000); }
void StoreScreen::Givecredit2_Reward() { giveCredit(100000); }
void StoreScreen::Givecredit3_Reward() { giveCredit(150000); }
void StoreScreen::Givecredit4_Reward() { giveCredit(300000); }
void StoreScreen::Givecredit5_Reward() { giveCredit(500000); }

void StoreScreen::requireFields(platform::RequiredFields& need) const {
  need("gm", gm);
  need("dailyRewardPlate", dailyRewardPlate);
  need("CreditPlate", CreditPlate);
  need("btnVideoReward", btnVideoReward);
  need("BackButton", BackButton);
}

}  // namespace shell
