#pragma once
// The store: the daily credit with its countdown, a rewarded video that pays when
// watched to the end, and five credit packs.
//
// The advert on screen is never replaced before it has closed: presses on the
// watch-video control are ignored while a show is in progress, and the video
// after a reward is requested once the one that paid has closed.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ad_service.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"

namespace shell {

class GameManager;

inline constexpr std::uint32_t kDailyRewardCredits = 2000;
// "English|Portuguese|Spanish", as the screen's laid-out labels hold them; {} is kDailyRewardCredits.
inline constexpr std::string_view kDailyReadyText =
    "CLAIM {}\nCREDITS NOW|RESGATAR {}\nCRÉDITOS AGORA|RECLAMA {}\nCRÉDITOS AHORA";
inline constexpr std::string_view kDailyWaitPrefix = "WAIT |AGUARDE |ESPERA ";
inline constexpr std::string_view kDailyWaitSuffix = "\nFOR CREDITS|\nPARA MAIS CRÉDITOS|\nPARA MÁS CRÉDITOS";

class StoreScreen : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Label> dailyRewardPlate;
  platform::Handle<platform::Label> CreditPlate;
  platform::Handle<platform::Button> btnVideoReward;
  std::shared_ptr<platform::RewardedAd> rewardedAd;
  platform::Handle<platform::Button> BackButton;  // Esc presses it; the first focus

  void OnBackButtonClick();
  void OnDailyRewardClick();
  void OnWatchVideo();
  void Givecredit1_Reward();
  void Givecredit2_Reward();
  void Givecredit3_Reward();
  void Givecredit4_Reward();
  void Givecredit5_Reward();

  static std::string setToString(std::uint32_t seconds);
  void RequestRewardBasedVideo();

  bool showingVideo() const { return showing_; }

  std::string_view typeName() const override { return "StoreScreen"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  platform::Routine DailyReward();
  platform::Routine CheckRewardVideo();
  void HandleUserEarnedReward(const platform::AdReward& reward);
  void HandleAdFailedToShow(const platform::AdError& error);
  void HandleAdClosed();
  void giveCredit(std::uint32_t amount);
  void showCredit();
  std::string inLanguage(std::string_view variants) const;

  platform::RoutineId daily_{};
  bool showing_ = false;            // a video is on screen, from show() until it closes
  bool requestWhenClosed_ = false;  // it paid: the next one is asked for once it has closed
};

}  // namespace shell
