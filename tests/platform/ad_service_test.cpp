// The local ad service: loads, overlays, and which events reach the game.

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Frames of 0.1 s keep the timings easy to count: an advance of 0.5 is five frames, whatever else
// the advert settings say.
HeadlessConfig withAds(AdSettings ads) {
  HeadlessConfig config;
  config.frameSeconds = 0.1;
  config.ads = std::move(ads);
  return config;
}

// What a rewarded advert told the game.
struct RewardLog {
  // The handlers capture this, so the log must stay where it was built for as long as the advert
  // can send events; a copy or move would leave them writing to the old object. Error details are
  // dropped, since the tests compare only the kinds of event and their order.
  explicit RewardLog(RewardedAd& ad) {
    ad.onEarnedReward.add([this](const AdReward& reward) { events.push_back(fmt(reward)); });
    ad.onFailedToShow.add([this](const AdError&) { events.push_back("failed"); });
    ad.onClosed.add([this] { events.push_back("closed"); });
    ad.onLoaded.add([this] { events.push_back("loaded"); });
  }
  // The cast drops any fraction of the amount, so 10 reads as "reward 10 credits" with no
  // decimals.
  static std::string fmt(const AdReward& reward) {
    return "reward " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type;
  }
  std::vector<std::string> events;
};

TEST(Ads, RewardedWatchedToTheEndEarnsOnceThenCloses) {
  AdSettings settings;
  settings.loadSeconds = 0.5;
  settings.rewardSeconds = 2;
  settings.rewardAmount = 10;
  HeadlessBackend backend(withAds(settings));
  AdService& ads = backend.runtime().ads();
  auto ad = ads.createRewarded(ads.units().rewarded);
  RewardLog log(*ad);
  ad->load({});
  // Four frames of the 0.5 s load leave it unfinished, and the fifth completes it.
  backend.advance(0.4);
  EXPECT_FALSE(ad->isLoaded());
  backend.advance(0.1);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded"}));  // in the same frame's advert phase

  ad->show();
  EXPECT_TRUE(ads.overlayShowing());
  EXPECT_FALSE(ad->isLoaded());  // one load, one show
  // At 1.9 s of the 2 s video nothing has been earned, so the log still holds only the load. The
  // next 0.2 s passes the mark and adds one reward while the overlay stays open.
  backend.advance(1.9);
  EXPECT_EQ(log.events.size(), 1u);
  backend.advance(0.2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "reward 10 credits"}));
  backend.pressAt(ads.closeControl().centre);  // a real press on the close control
  backend.step();
  EXPECT_FALSE(ads.overlayShowing());
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "reward 10 credits", "closed"}));
}

TEST(Ads, RewardedClosedEarlyEarnsNothing) {
  HeadlessBackend backend(withAds({}));
  AdService& ads = backend.runtime().ads();
  auto ad = ads.createRewarded("unit");
  RewardLog log(*ad);
  ad->load({});
  // Finishes the load at once instead of waiting out its time. The advert can be shown straight
  // away, although its loaded event is not checked until frames have run.
  ads.completeLoads();
  ad->show();
  backend.advance(1);
  backend.pressAt({0, 0});  // anywhere but the close control: taken by the overlay, changes nothing
  EXPECT_TRUE(ads.overlayShowing());
  ads.closeOverlay();
  // Ten more seconds give a late reward every chance to arrive, so the final list proves that
  // closing early ended the video's clock.
  backend.advance(10);
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "closed"}));
}

TEST(Ads, RewardedShownWhileNotLoadedFailsToShow) {
  HeadlessBackend backend(withAds({}));
  AdService& ads = backend.runtime().ads();
  auto ad = ads.createRewarded("unit");
  RewardLog log(*ad);
  ad->show();
  EXPECT_TRUE(log.events.empty());  // never from inside the call
  EXPECT_FALSE(ads.overlayShowing());
  // The failure is delivered on a later frame, so game code that calls show is not re-entered by
  // its own handler.
  backend.step();
  EXPECT_EQ(log.events, (std::vector<std::string>{"failed"}));
}

TEST(Ads, ManualLoadsWaitForTheTestAndMayFail) {
  AdSettings settings;
  // With manual loads the clock has no effect: after 60 s the request is still pending, and only
  // completeLoads settles it, here as a failure.
  settings.manualLoads = true;
  HeadlessBackend backend(withAds(settings));
  AdService& ads = backend.runtime().ads();
  auto interstitial = ads.createInterstitial(ads.units().interstitial);
  int failed = 0;
  interstitial->onFailedToLoad.add([&](const AdError&) { ++failed; });
  interstitial->load({});
  backend.advance(60);
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_EQ(ads.pendingLoads(), 1u);
  ads.completeLoads(false);
  // The failure also reaches its handler through a frame, so the count is read after this step.
  backend.step();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(interstitial->isLoaded());
  interstitial->show();  // nothing loaded: nothing shown
  EXPECT_FALSE(ads.overlayShowing());
}

TEST(Ads, InterstitialCoversTheGameUntilClosed) {
  HeadlessBackend backend(withAds({}));
  Runtime& rt = backend.runtime();
  AdService& ads = rt.ads();
  auto ad = ads.createInterstitial("unit");
  int closed = 0;
  ad->onClosed.add([&] { ++closed; });
  ad->load({});
  ads.completeLoads();
  backend.step();
  ad->show();
  backend.step();
  // The draw order is part of the check: the cover comes first, and the last three items begin
  // with the close control's rectangle and end with the key hint. Drawing anything after the hint
  // would shift these positions.
  const auto& items = backend.drawList().items;
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(std::holds_alternative<RectItem>(items.front()));  // the full-screen cover
  // Under the close control and ending with it, the keys that close it too.
  const PixelRect close = std::get<RectItem>(items[items.size() - 3]).rect;
  const auto* hint = std::get_if<TextItem>(&items.back());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text, "Esc, Space or Enter");
  EXPECT_NEAR(hint->rect.x + hint->rect.w, close.x + close.w, 1);
  EXPECT_EQ(hint->hAlign, HAlign::Right);
  EXPECT_GE(hint->rect.y, close.y + close.h);
  EXPECT_LE(hint->rect.y + hint->rect.h, 720);

  // Counts the frames in which the game itself sees a pointer press, which shows whether the
  // overlay let one through.
  struct Watch : Component {
    int presses = 0;
    void tick(float) override { presses += runtime().pointer().pressed ? 1 : 0; }
  };
  auto& watch = rt.createObject("Watch").add<Watch>();
  backend.pressAt({0, 0});
  EXPECT_EQ(watch.presses, 0);  // the overlay took it
  backend.pressAt(ads.closeControl().centre);
  backend.step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.overlayShowing());
  backend.pressAt({0, 0});
  // Exactly one after three presses: the one on the cover and the one on the close control were
  // both kept from the game, and only the press after closing reached it.
  EXPECT_EQ(watch.presses, 1);
}

TEST(Ads, BannerShowsAsABottomStripAndCallsAreRecorded) {
  HeadlessBackend backend(withAds({}));
  AdService& ads = backend.runtime().ads();
  bool initialised = false;
  ads.initialize([&] { initialised = true; });
  auto banner = ads.createBanner(ads.units().banner, ads.adaptiveBannerSize(AdSize::kFullWidth), AdPosition::Bottom);
  banner->load({});
  backend.advance(1.0);
  EXPECT_TRUE(initialised);
  const auto& items = backend.drawList().items;
  ASSERT_EQ(items.size(), 2u);
  const auto& strip = std::get<RectItem>(items[0]).rect;
  // Width 1280 and a lower edge at 720 put the strip across the whole screen at its bottom.
  EXPECT_FLOAT_EQ(strip.w, 1280);
  EXPECT_FLOAT_EQ(strip.y + strip.h, 720);
  banner->hide();
  backend.step();
  EXPECT_TRUE(backend.drawList().items.empty());
  // The record keeps the order of the calls and names the unit in each banner entry. Asking for
  // the adaptive size leaves no entry.
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialize", "banner create local-banner",
                                                   "banner load local-banner", "banner hide local-banner"}));
}

TEST(Ads, BackKeyClosesTheOverlayAndAPressHeldFromBeforeClicksNothingBelowIt) {
  HeadlessBackend backend(withAds({}));
  Runtime& rt = backend.runtime();
  AdService& ads = rt.ads();
  SceneObject& spin = rt.createObject("Spin");
  spin.size = {4, 4};  // a world control over the middle of the screen
  int clicks = 0;
  spin.add<Button>().addClickHandler([&] { ++clicks; });
  auto ad = ads.createInterstitial("unit");
  ad->load({});
  ads.completeLoads();
  const Vec2 middle = rt.worldToScreen({0, 0});
  // The press and its release are queued apart, so that the advert can open between them. The
  // button sees the finger go down, but the release belongs to the overlay and no click follows.
  backend.queue(PointerEvent{PointerAction::Down, middle.x, middle.y, 0});
  backend.step();
  ad->show();  // opens while the finger is still down on the control
  backend.queue(PointerEvent{PointerAction::Up, middle.x, middle.y, 0});
  backend.step();
  EXPECT_EQ(clicks, 0);
  backend.pressKey(Key::Back);
  EXPECT_FALSE(ads.overlayShowing());
  EXPECT_FALSE(rt.keyPressed(Key::Back));  // the advert had it
  // A full press afterwards must click once, which shows that the interrupted one did not leave
  // the button stuck.
  backend.press("Spin");
  EXPECT_EQ(clicks, 1);
}

TEST(Ads, SpaceAndEnterCloseAnInterstitialButNotARewardedVideo) {
  for (const Key key : {Key::Space, Key::Enter}) {
    HeadlessBackend backend(withAds({}));
    Runtime& rt = backend.runtime();
    AdService& ads = rt.ads();
    SceneObject& spin = rt.createObject("Spin");
    int clicks = 0;
    Button& button = spin.add<Button>();
    button.addClickHandler([&] { ++clicks; });
    // Focus gives the key a control it could act on, so zero clicks later means the overlay kept
    // it.
    rt.focus().set(&button);
    auto interstitial = ads.createInterstitial("unit");
    auto rewarded = ads.createRewarded("unit");
    interstitial->load({});
    rewarded->load({});
    // One call completes both pending loads, so the two adverts can be shown in turn without
    // loading again.
    ads.completeLoads();
    backend.step();

    rewarded->show();
    backend.step();
    backend.pressKey(key);
    EXPECT_TRUE(ads.overlayShowing()) << "a video is closed by its own control or Esc";
    // The video ignored the key, so it is closed by call to clear the screen before the
    // interstitial opens.
    ads.closeOverlay();
    backend.step();

    interstitial->show();
    backend.step();
    backend.pressKey(key);
    EXPECT_FALSE(ads.overlayShowing());
    EXPECT_EQ(clicks, 0) << "the key closed the advert and went no further";
    EXPECT_FALSE(rt.keyPressed(key));
  }
}

TEST(Ads, DroppedAdvertsGetNoEvents) {
  HeadlessBackend backend(withAds({}));
  AdService& ads = backend.runtime().ads();
  int loaded = 0;
  {
    // The advert lives only in this block. Its load completes while it still exists, but it is
    // destroyed before the step below, the frame in which the loaded event would have been
    // delivered. The counter sits outside the block so it can be read afterwards.
    auto ad = ads.createRewarded("unit");
    ad->onLoaded.add([&] { ++loaded; });
    ad->load({});
    ads.completeLoads();
  }
  backend.step();
  EXPECT_EQ(loaded, 0);
}

}  // namespace
}  // namespace platform
