// The headless rig itself: its clocks, its services and what it records.

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/scripted_random.h"

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Checks that virtual time and caller-supplied services behave as tests elsewhere rely on. One
// case builds the backend from a config with 0.4 second frames and moves it by advance, stepBy and
// runUntil, comparing frame time with a wall clock that moves in whole seconds. The other hands in
// its own Services, acts through the Runtime, and reads the effects back from those services and
// from the backend's records.
TEST(HeadlessBackend, AdvanceRunsWholeFramesAndTheWallClockFollowsInWholeSeconds) {
  HeadlessBackend backend(HeadlessConfig::sized({800, 450}, 0.4));
  const auto start = backend.wallClock().utc();
  backend.advance(1.0);  // 0.4, 0.8, 1.2
  EXPECT_EQ(backend.runtime().frameCount(), 3u);
  EXPECT_DOUBLE_EQ(backend.runtime().time(), 1.2);
  EXPECT_EQ(backend.wallClock().utc() - start, std::chrono::seconds{1});
  // Time goes from 1.2 to 2.1, so the wall clock shows 2 whole seconds since the start.
  backend.stepBy(0.9);
  EXPECT_EQ(backend.wallClock().utc() - start, std::chrono::seconds{2});
  EXPECT_EQ(backend.runtime().wallClock().now().toUtc(), backend.wallClock().utc());

  const double before = backend.runtime().time();
  EXPECT_TRUE(backend.runUntil([&] { return backend.runtime().time() >= before + 1.0; }, 5));
  EXPECT_NEAR(backend.runtime().time(), before + 1.2, 1e-9);  // stops at the first frame where it holds
  // The limit is in seconds, not frames: 2 seconds at 0.4 each are five frames, which takes the
  // total from 1.2 to 3.2 past the mark.
  EXPECT_FALSE(backend.runUntil([] { return false; }, 2));
  EXPECT_NEAR(backend.runtime().time(), before + 3.2, 1e-9);
}

TEST(HeadlessBackend, RunsOnTheCallersServicesAndRecordsLinksAndLanguage) {
  MemorySettingsStore settings;
  ScriptedRandom random{7};
  ManualClock clock;
  CaptureLog log;
  HeadlessBackend backend(Services{settings, random, clock, log});
  Runtime& rt = backend.runtime();
  EXPECT_EQ(rt.random().range(0, 10), 7);
  rt.log().line("hello");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"hello"}));
  // The log belongs to the caller here, so the backend has none of its own to give and throws.
  EXPECT_THROW(backend.log(), std::logic_error);

  EXPECT_EQ(rt.deviceLanguage(), "en");
  backend.setDeviceLanguage("pt");
  EXPECT_EQ(rt.deviceLanguage(), "pt");
  EXPECT_TRUE(rt.openLink("https://example.org/more"));
  backend.setLinkOpens(false);
  // A link that fails to open is still recorded, so openedLinks() lists attempts, not successes.
  EXPECT_FALSE(rt.openLink("https://example.org/follow"));
  EXPECT_EQ(backend.openedLinks(),
            (std::vector<std::string>{"https://example.org/more", "https://example.org/follow"}));
  rt.requestScreenSize({1024, 768});
  backend.step();
  EXPECT_EQ(rt.screenSize(), (ScreenSize{1024, 768}));
}

}  // namespace
}  // namespace platform
