#include "machine/win_show.h"

#include <algorithm>
#include <cmath>

#include "engine/slot.h"
#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace machine {
namespace {

// The counter rises over the first part of the show and holds W for the rest.
constexpr double kRiseShare = 0.7;
// Coins fall from above the work area to below it, a few rows apart.
constexpr float kCoinTop = 260, kCoinDrop = 560;

const platform::AudioClipRef* jingleFor(const shell::GameManager& gm, WinTier tier) {
  switch (tier) {
    case WinTier::kBig:
      return &gm.bigWinJingle;
    case WinTier::kHuge:
      return &gm.hugeWinJingle;
    case WinTier::kMega:
      return &gm.megaWinJingle;
    default:
      return nullptr;
  }
}

}  // namespace

std::uint64_t totalStake(const engine::Slot& slot) { return std::uint64_t{slot.getBet()} * slot.getLines(); }

void WinShow::start() { gm_ = runtime().findComponent<shell::GameManager>(names::kController); }

void WinShow::ReelsStopped(const engine::Slot& slot, std::uint64_t won, std::uint64_t stake) {
  if (!gm_) return;
  if (slot.getState() != engine::SlotState::BET) {
    gm_->PlayWinSound(gm_->bonusEntrySting);
  } else if (winTier(won, stake) >= WinTier::kWin) {
    gm_->PlayWinSound(gm_->winSting);
  }
}

void WinShow::CountUpEnded(std::uint64_t won, std::uint64_t stake, bool skipped) {
  const WinTier tier = winTier(won, stake);
  if (!hasBanner(tier) || !banner) return;
  if (shown_) shown_->End();
  platform::SceneObject& root = runtime().instantiate(banner, {0, 0});
  auto* shown = root.get<WinBanner>();
  if (!shown) return;
  shown->tier = tier;
  shown->amount = won;
  shown->atOnce = skipped;
  shown_ = *shown;
}

void WinShow::EndBanner() {
  if (shown_) shown_->End();
}

void WinBanner::start() {
  gm_ = runtime().findComponent<shell::GameManager>(names::kController);
  const std::size_t title = static_cast<std::size_t>(tier) - static_cast<std::size_t>(WinTier::kBig);
  for (std::size_t i = 0; i < Titles.size(); ++i)
    if (Titles[i]) Titles[i]->setActive(i == title);
  const bool coins = tier >= WinTier::kHuge && !runtime().reducedMotion();  // a rain of coins is motion
  for (const auto& coin : Coins)
    if (coin) coin->setActive(coins);
  if (Counter) Counter->text = atOnce ? std::to_string(amount) : "0";
  if (gm_) {
    if (const platform::AudioClipRef* jingle = jingleFor(*gm_, tier)) gm_->PlayWinSound(*jingle);
  }
  placeCoins();
}

void WinBanner::tick(float dt) {
  if (ended_) return;
  const platform::Runtime& rt = runtime();
  // On the release, when a press on the spin control has already reached it and found the banner up.
  if (rt.pointer().released || rt.keyPressed(platform::Key::Space) || rt.keyPressed(platform::Key::Enter)) {
    End();
    return;
  }
  seconds_ += dt;
  const double length = bannerSeconds(tier);
  if (seconds_ >= length) {
    End();
    return;
  }
  // Eased so the counter slows into W, as a reel does into its stop.
  const double x = std::min(1.0, seconds_ / (kRiseShare * length));
  const double eased = 1.0 - std::pow(1.0 - x, 3.0);
  if (Counter && !atOnce)
    Counter->text = std::to_string(static_cast<std::uint64_t>(std::floor(eased * static_cast<double>(amount))));
  placeCoins();
}

void WinBanner::placeCoins() {
  for (std::size_t i = 0; i < Coins.size(); ++i) {
    if (!Coins[i]) continue;
    // Each coin its own column, speed and start, spread by a fixed pattern: the same show every time.
    const double column = std::fmod(static_cast<double>(i) * 0.618034, 1.0);
    const double speed = 300 + 90 * std::fmod(static_cast<double>(i) * 0.414214, 1.0);
    const double fall = std::fmod(seconds_ * speed + static_cast<double>(i) * 97.0, kCoinDrop);
    Coins[i]->position = {static_cast<float>(-440 + 880 * column), static_cast<float>(kCoinTop - fall)};
    Coins[i]->rotation = static_cast<float>(seconds_ * (120 + 30.0 * static_cast<double>(i % 5)));
  }
}

void WinBanner::End() {
  if (ended_) return;
  ended_ = true;
  if (Counter) Counter->text = std::to_string(amount);
  if (gm_) gm_->StopWinSound();
  object().destroy();
}

void WinShow::requireFields(platform::RequiredFields& need) const {
  need("the controller", gm_);
  need("banner", banner);
}

void WinBanner::requireFields(platform::RequiredFields& need) const {
  need("the controller", gm_);
  need("Titles", Titles);
  need("Counter", Counter);
  need("Coins", Coins);
}

}  // namespace machine
