#pragma once
// The local ad service: banner, interstitial and rewarded video with the
// operations and events of a mobile ad network, shown as overlays of our own.
//
// Adverts load after a short delay of game time (or when a test says so).
// Their events are queued and delivered by the frame loop, in its advert phase,
// never from inside the call that caused them. An advert object belongs to
// whoever created it; when it is dropped, its queued events are dropped too.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/vec2.h"

namespace platform {

// The ad unit identifier settings, with the game's defaults.
struct AdUnits {
  std::string banner = "local-banner";
  std::string interstitial = "local-interstitial";
  std::string rewarded = "local-rewarded";
};

struct AdSettings {
  AdUnits units;
  double loadSeconds = 1.0;    // game time from load() to loaded
  double rewardSeconds = 5.0;  // a rewarded video's countdown
  double rewardAmount = 1;     // what the earned-reward event reports
  std::string rewardType = "credits";
  bool manualLoads = false;  // loads wait for completeLoads(): tests drive them
};

struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = kFullWidth;  // canvas pixels, or kFullWidth
  int height = 50;
};

enum class AdPosition : std::uint8_t { Bottom, Top };

struct AdRequest {};  // no targeting, no extras

struct AdReward {
  double amount = 0;
  std::string type;
};

struct AdError {
  std::string message;
};

template <class... Args>
class AdEvent {
 public:
  void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  std::size_t handlerCount() const { return handlers_.size(); }
  void fire(const Args&... args) const {
    const auto handlers = handlers_;  // a handler may add more
    for (const auto& handler : handlers) handler(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

class AdService;

class Advert {
 public:
  explicit Advert(AdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}
  virtual ~Advert() = default;
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  const std::string& unitId() const { return unitId_; }
  bool isLoaded() const { return loaded_; }
  bool isLoading() const { return loading_; }

  AdEvent<> onLoaded;
  AdEvent<AdError> onFailedToLoad;

 protected:
  friend class AdService;
  virtual std::string_view kind() const = 0;

  AdService& service_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  double loadDoneAt_ = 0;
};

class BannerAd final : public Advert {
 public:
  BannerAd(AdService& service, std::string unitId, AdSize size, AdPosition position)
      : Advert(service, std::move(unitId)), size_(size), position_(position) {}
  void load(const AdRequest& request);
  void show();
  void hide();
  bool visible() const { return visible_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  std::string_view kind() const override { return "banner"; }
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a new banner shows itself once loaded, as ad networks do
};

// An advert that covers the screen while it shows.
class FullScreenAd : public Advert {
 public:
  using Advert::Advert;

  AdEvent<> onOpening;
  AdEvent<> onClosed;
};

class InterstitialAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void load(const AdRequest& request);
  // Shows the loaded advert full screen; without one, nothing.
  void show();

 private:
  std::string_view kind() const override { return "interstitial"; }
};

class RewardedAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void load(const AdRequest& request);
  // Shows the countdown; without a loaded advert, onFailedToShow follows.
  void show();

  AdEvent<AdReward> onEarnedReward;  // only when watched to the end
  AdEvent<AdError> onFailedToShow;

 private:
  std::string_view kind() const override { return "rewarded"; }
};

// The words the local adverts show, in the player's language (the game sets them).
struct AdTexts {
  std::string advert = "Advert";
  std::string rewardIn = "Reward in {}";  // {}: the seconds left
  std::string rewardEarned = "Reward earned";
  std::string interstitialKeys = "Esc, Space or Enter";  // the keys that close an interstitial
  std::string rewardedKeys = "Esc";
};

class AdService {
 public:
  explicit AdService(AdSettings settings = {});
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  const AdUnits& units() const { return settings_.units; }
  void setTexts(AdTexts texts) { texts_ = std::move(texts); }
  const AdTexts& texts() const { return texts_; }
  // The completion handler runs in the next advert phase.
  void initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }

  // An anchored adaptive banner size for `width` (AdSize::kFullWidth: the screen's width).
  AdSize adaptiveBannerSize(int width) const;
  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
  std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId);

  // Every call the game made, as "rewarded show local-rewarded" lines, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  // Settles every pending load now (manual loads; also works with timed ones).
  void completeLoads(bool success = true);
  std::size_t pendingLoads() const;
  bool overlayShowing() const;
  // The overlay up now is an interstitial's, which Space and Enter close as well as Back.
  bool interstitialShowing() const;
  // As if the player pressed the overlay's close control.
  void closeOverlay();
  // As if the rewarded countdown ran out now.
  void finishRewardCountdown();
  // The overlay's close control in canvas coordinates (origin centre, y up); empty when none.
  struct CanvasRect {
    Vec2 centre;
    Vec2 size;
  };
  CanvasRect closeControl() const;

  // Frame loop side.
  // Takes the press when an overlay is up; true when the press was the overlay's.
  bool takePress(Vec2 canvasPoint);
  void update(double now, float visibleCanvasWidth);
  void deliverEvents();
  // Game time of the next load, countdown or queued event; infinity when nothing is due.
  double nextDue() const;
  // Banner strip and overlays, on top of the frame; `canvasToWindow` maps canvas pixels to window pixels.
  void draw(std::vector<DrawItem>& items, const std::function<PixelRect(Vec2 centre, Vec2 size)>& canvasToWindow) const;

 private:
  friend class BannerAd;
  friend class InterstitialAd;
  friend class RewardedAd;

  struct Overlay;
  void record(const Advert& ad, std::string_view operation);
  void startLoad(Advert& ad);
  void finishLoad(Advert& ad, bool success);
  void queue(std::function<void()> event);
  void openOverlay(FullScreenAd& ad, bool rewarded);
  void endOverlay();
  std::shared_ptr<Advert> find(const Advert& ad) const;

  AdSettings settings_;
  AdTexts texts_;
  bool initialized_ = false;
  double now_ = 0;
  float visibleWidth_ = 800;
  std::vector<std::weak_ptr<Advert>> adverts_;
  std::vector<std::function<void()>> events_;
  std::vector<std::string> calls_;
  std::unique_ptr<Overlay> overlay_;
};

}  // namespace platform
