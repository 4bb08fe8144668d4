/*
 * Plays out banner, interstitial and rewarded adverts inside the program, with timers for loads
 * and countdowns and plain shapes for pictures. Loads, shows and hides are logged and change state
 * at once, while callbacks go into events_ and run in deliverEvents. update sets the clock and
 * visible width that the other methods work from, so they see the time of the last update. Callers
 * own the adverts: the service keeps weak pointers, and an advert let go gets no more callbacks
 * and takes its overlay with it.
 */
#include "platform/ad_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/canvas.h"
#include "platform/routine.h"

namespace platform {

namespace {

constexpr float kBannerHeight = 50;  // canvas pixels
constexpr Vec2 kCloseSize{44, 44};

}  // namespace

struct AdService::Overlay {
  std::weak_ptr<FullScreenAd> ad;
  bool rewarded = false;
  double endsAt = 0;  // rewarded: when the countdown runs out
  bool earned = false;
};

void BannerAd::load(const AdRequest&) {
  service_.record(*this, "load");
  service_.startLoad(*this);
}

void BannerAd::show() {
  service_.record(*this, "show");
  visible_ = true;
}

void BannerAd::hide() {
  service_.record(*this, "hide");
  visible_ = false;
}

void InterstitialAd::load(const AdRequest&) {
  service_.record(*this, "load");
  service_.startLoad(*this);
}

void InterstitialAd::show() {
  service_.record(*this, "show");
  // A refused interstitial tells no handler; only the log shows the attempt.
  if (!loaded_ || service_.overlayShowing()) return;
  loaded_ = false;  // one load, one show
  service_.openOverlay(*this, false);
}

void RewardedAd::load(const AdRequest&) {
  service_.record(*this, "load");
  service_.startLoad(*this);
}

void RewardedAd::show() {
  service_.record(*this, "show");
  if (!loaded_ || service_.overlayShowing()) {
    // The refusal goes through the queue, so the handler runs in deliverEvents and not inside the
    // caller's show(). why points at a string literal, which outlives the wait.
    std::weak_ptr<Advert> self = service_.find(*this);
    const char* why = loaded_ ? "another advert is showing" : "no advert loaded";
    service_.queue([self, why] {
      if (auto ad = std::static_pointer_cast<RewardedAd>(self.lock())) ad->onFailedToShow.fire(AdError{why});
    });
    return;
  }
  loaded_ = false;
  service_.openOverlay(*this, true);
}

AdService::AdService(AdSettings settings) : settings_(std::move(settings)) {}
// Defined here because destroying overlay_ needs the complete Overlay type.
AdService::~AdService() = default;

void AdService::initialize(std::function<void()> onComplete) {
  calls_.emplace_back("initialize");
  initialized_ = true;
  if (onComplete) queue(std::move(onComplete));
}

AdSize AdService::adaptiveBannerSize(int width) const { return {width, static_cast<int>(kBannerHeight)}; }

std::shared_ptr<BannerAd> AdService::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto ad = std::make_shared<BannerAd>(*this, unitId, size, position);
  adverts_.push_back(ad);
  record(*ad, "create");
  return ad;
}

std::shared_ptr<InterstitialAd> AdService::createInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<InterstitialAd>(*this, unitId);
  adverts_.push_back(ad);
  record(*ad, "create");
  return ad;
}

std::shared_ptr<RewardedAd> AdService::createRewarded(const std::string& unitId) {
  auto ad = std::make_shared<RewardedAd>(*this, unitId);
  adverts_.push_back(ad);
  record(*ad, "create");
  return ad;
}

void AdService::record(const Advert& ad, std::string_view operation) {
  calls_.push_back(fmt::format("{} {} {}", ad.kind(), operation, ad.unitId()));
}

void AdService::startLoad(Advert& ad) {
  // Loading again discards an advert that was ready, and restarts the wait of one still loading.
  // With now_ at 10 and loadSeconds at 2 it is due at 12.
  ad.loaded_ = false;
  ad.loading_ = true;
  ad.loadDoneAt_ = now_ + settings_.loadSeconds;
}

void AdService::finishLoad(Advert& ad, bool success) {
  // The flags change now and the event follows later, so loaded_ can be true before onLoaded
  // fires. Clearing loading_ keeps the next update from finishing the same load twice.
  ad.loading_ = false;
  ad.loaded_ = success;
  std::weak_ptr<Advert> self = find(ad);
  if (success)
    queue([self] {
      if (auto live = self.lock()) live->onLoaded.fire();
    });
  else
    queue([self] {
      if (auto live = self.lock()) live->onFailedToLoad.fire(AdError{"no fill"});
    });
}

// Ends every pending load now, whatever its due time. With manualLoads set, update leaves loads
// alone and this is what finishes them.
void AdService::completeLoads(bool success) {
  for (const auto& weak : adverts_)
    if (auto ad = weak.lock(); ad && ad->loading_) finishLoad(*ad, success);
}

std::size_t AdService::pendingLoads() const {
  return static_cast<std::size_t>(std::count_if(adverts_.begin(), adverts_.end(), [](const auto& weak) {
    auto ad = weak.lock();
    return ad && ad->loading_;
  }));
}

// Turns a reference into a shared pointer by comparing addresses, so that callbacks can hold the
// advert weakly. It finds only adverts registered by the create methods; any other gives null.
std::shared_ptr<Advert> AdService::find(const Advert& ad) const {
  for (const auto& weak : adverts_)
    if (auto live = weak.lock(); live.get() == &ad) return live;
  return nullptr;
}

void AdService::queue(std::function<void()> event) { events_.push_back(std::move(event)); }

void AdService::openOverlay(FullScreenAd& ad, bool rewarded) {
  auto shown = std::static_pointer_cast<FullScreenAd>(find(ad));
  overlay_ = std::make_unique<Overlay>(Overlay{shown, rewarded, now_ + settings_.rewardSeconds, false});
  queue([self = std::weak_ptr<FullScreenAd>(shown)] {
    if (auto live = self.lock()) live->onOpening.fire();
  });
}

bool AdService::overlayShowing() const { return overlay_ && !overlay_->ad.expired(); }

bool AdService::interstitialShowing() const { return overlayShowing() && !overlay_->rewarded; }

void AdService::finishRewardCountdown() {
  // earned makes the reward a one-time event, whether update saw the countdown run out or this was
  // called early. The overlay stays up until it is closed.
  if (!overlayShowing() || !overlay_->rewarded || overlay_->earned) return;
  overlay_->earned = true;
  std::weak_ptr<FullScreenAd> self = overlay_->ad;
  AdReward reward{settings_.rewardAmount, settings_.rewardType};
  queue([self, reward] {
    if (auto live = std::static_pointer_cast<RewardedAd>(self.lock())) live->onEarnedReward.fire(reward);
  });
}

void AdService::closeOverlay() {
  if (!overlayShowing()) {
    overlay_.reset();
    return;
  }
  calls_.emplace_back(overlay_->rewarded ? "rewarded closed" : "interstitial closed");
  endOverlay();
}

void AdService::endOverlay() {
  // Copied before reset() destroys the overlay that holds it. A reward already earned was queued
  // first, so its handler runs before onClosed.
  std::weak_ptr<FullScreenAd> self = overlay_->ad;
  overlay_.reset();
  queue([self] {
    if (auto live = self.lock()) live->onClosed.fire();
  });
}

// The canvas has its origin in the centre and y pointing up. At a visible width of 1000 the
// control is centred at x = 460 and ends at 482, 18 short of the edge.
AdService::CanvasRect AdService::closeControl() const {
  if (!overlayShowing()) return {};
  // Top-right corner of the work area, clear of the edge.
  return {{visibleWidth_ / 2 - 40, kCanvasHeight / 2 - 40}, kCloseSize};
}

// Returns true for every press while an overlay is up, so the caller can keep it from what lies
// behind. Only a press within 22 of the control's centre on both axes closes the advert.
bool AdService::takePress(Vec2 canvasPoint) {
  if (!overlayShowing()) {
    overlay_.reset();
    return false;
  }
  const CanvasRect close = closeControl();
  if (std::fabs(canvasPoint.x - close.centre.x) <= close.size.x / 2 &&
      std::fabs(canvasPoint.y - close.centre.y) <= close.size.y / 2)
    closeOverlay();
  return true;
}

void AdService::update(double now, float visibleCanvasWidth) {
  now_ = now;
  visibleWidth_ = visibleCanvasWidth;
  std::erase_if(adverts_, [](const auto& weak) { return weak.expired(); });
  // The tolerance lets a frame that lands a hair before the due time count as on time.
  if (!settings_.manualLoads)
    for (const auto& weak : adverts_)
      if (auto ad = weak.lock(); ad && ad->loading_ && now_ + kTimeTolerance >= ad->loadDoneAt_) finishLoad(*ad, true);
  if (overlay_ && overlay_->ad.expired()) overlay_.reset();
  if (overlay_ && overlay_->rewarded && !overlay_->earned && now_ + kTimeTolerance >= overlay_->endsAt)
    finishRewardCountdown();
}

// The next time something changes without input: now_ with events waiting, infinity with nothing
// pending. Manual loads are left out because no passing of time finishes them.
double AdService::nextDue() const {
  if (!events_.empty()) return now_;
  double due = std::numeric_limits<double>::infinity();
  if (!settings_.manualLoads)
    for (const auto& weak : adverts_)
      if (auto ad = weak.lock(); ad && ad->loading_) due = std::min(due, ad->loadDoneAt_);
  if (overlayShowing() && overlay_->rewarded && !overlay_->earned) {
    // The countdown text changes every whole second.
    const double left = overlay_->endsAt - now_;
    // With 4.3 s left the fraction is 0.3, so the next change is 0.3 s away, when the rounded-up
    // figure in draw goes from 5 to 4.
    due = std::min(due, now_ + std::max(0.0, left - std::floor(left)));
  }
  return due;
}

void AdService::deliverEvents() {
  // Handlers may queue more (a new load, a failed show); those wait for the next frame.
  auto due = std::move(events_);
  // A moved-from container may still hold something, so it is emptied before handlers add to it.
  // The loop walks the separate list due, because appending to the one being walked could
  // invalidate it.
  events_.clear();
  for (auto& event : due) event();
}

void AdService::draw(std::vector<DrawItem>& items, const std::function<PixelRect(Vec2, Vec2)>& canvasToWindow) const {
  const float visibleCanvasWidth = visibleWidth_;
  for (const auto& weak : adverts_) {
    auto ad = weak.lock();
    auto* banner = dynamic_cast<BannerAd*>(ad.get());
    if (!banner || !banner->isLoaded() || !banner->visible()) continue;
    const AdSize size = banner->size();
    const float width = size.width == AdSize::kFullWidth ? visibleCanvasWidth : static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    const float y =
        banner->position() == AdPosition::Bottom ? -kCanvasHeight / 2 + height / 2 : kCanvasHeight / 2 - height / 2;
    const PixelRect strip = canvasToWindow({0, y}, {width, height});
    items.emplace_back(RectItem{strip, Color{0.12f, 0.12f, 0.16f, 1}});
    items.emplace_back(TextItem{texts_.advert, strip.h * 0.45f, true, Color{0.85f, 0.85f, 0.9f, 1}, HAlign::Center,
                                VAlign::Middle, TextOverflow::Shrink, strip});
  }
  if (!overlayShowing()) return;
  const PixelRect screen = canvasToWindow({0, 0}, {visibleCanvasWidth, kCanvasHeight});
  items.emplace_back(RectItem{screen, Color{0.05f, 0.05f, 0.08f, 0.94f}});
  std::string message = texts_.advert;
  if (overlay_->rewarded) {
    const double left = std::max(0.0, overlay_->endsAt - now_);
    message = overlay_->earned ? texts_.rewardEarned
                               : fmt::format(fmt::runtime(texts_.rewardIn), static_cast<int>(std::ceil(left)));
  }
  if (overlay_->rewarded) {
    // How much of the video is left, as a bar under the message.
    const double total = settings_.rewardSeconds > 0 ? settings_.rewardSeconds : 1;
    // With 10 s in all and 4 s left the bar is 0.6 full. earned forces it full, as the reward can
    // be given before the clock runs out.
    const float done = overlay_->earned ? 1.0f : static_cast<float>(1 - std::max(0.0, overlay_->endsAt - now_) / total);
    const PixelRect track = canvasToWindow({0, -70}, {360, 14});
    items.emplace_back(RectItem{track, Color{0.25f, 0.25f, 0.3f, 1}});
    items.emplace_back(RectItem{{track.x, track.y, track.w * done, track.h}, Color{0.95f, 0.75f, 0.2f, 1}});
  }
  const PixelRect middle = canvasToWindow({0, 0}, {400, 80});
  items.emplace_back(
      TextItem{message, middle.h * 0.6f, true, kWhite, HAlign::Center, VAlign::Middle, TextOverflow::Shrink, middle});
  const CanvasRect close = closeControl();
  const PixelRect button = canvasToWindow(close.centre, close.size);
  items.emplace_back(RectItem{button, Color{0.3f, 0.3f, 0.35f, 1}});
  items.emplace_back(
      TextItem{"X", button.h * 0.7f, true, kWhite, HAlign::Center, VAlign::Middle, TextOverflow::Overflow, button});
  // The keys that close it too, for a player without a pointer, right-aligned under the control.
  const std::string& keys = overlay_->rewarded ? texts_.rewardedKeys : texts_.interstitialKeys;
  const float hintWidth = overlay_->rewarded ? close.size.x : 220;
  // Either width ends at the control's right edge: a hint 220 wide is centred 88 left of the
  // control's centre (22 - 110). Its own centre lies 34 below, which leaves a gap of 3 under the
  // control.
  const PixelRect hint = canvasToWindow(
      {close.centre.x + close.size.x / 2 - hintWidth / 2, close.centre.y - close.size.y / 2 - 12}, {hintWidth, 18});
  items.emplace_back(TextItem{keys, hint.h * 0.8f, false, Color{0.75f, 0.75f, 0.8f, 1},
                              overlay_->rewarded ? HAlign::Center : HAlign::Right, VAlign::Middle, TextOverflow::Shrink,
                              hint});
}

}  // namespace platform
