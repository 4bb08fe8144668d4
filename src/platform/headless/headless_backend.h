#pragma once
// The headless backend: the runtime on a virtual clock, for tests and CI runs.
//
// Implements: a fixed screen size, a settable device language, recorded links,
// recorded audio (RecordingAudio), adverts driven through runtime().ads(),
// scripted presses that go through the runtime's own hit testing, and stepping
// by frames of a fixed dt or by virtual seconds. It owns in-memory services
// (settings, seeded random, a manual wall clock that follows game time, a
// capture log) unless the caller passes its own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/recording_audio.h"
#include "platform/runtime.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace platform::headless {

struct HeadlessConfig {
  ScreenSize screen{1280, 720};
  double frameSeconds = 1.0 / 60;
  std::string language = "en";
  AdSettings ads;
  std::uint64_t seed = 1;
  // Draws from this generator instead of the owned one seeded with `seed` (a test's forced draws).
  Random* random = nullptr;

  static HeadlessConfig sized(ScreenSize screen, double frameSeconds = 1.0 / 60) {
    HeadlessConfig config;
    config.screen = screen;
    config.frameSeconds = frameSeconds;
    return config;
  }
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessConfig config = {});
  // Runs on the caller's services instead of its own.
  HeadlessBackend(Services services, HeadlessConfig config = {});
  ~HeadlessBackend() override;

  Runtime& runtime() { return *runtime_; }
  const DrawList& drawList() const { return runtime_->drawList(); }

  // Frames of the fixed dt.
  void step(int frames = 1);
  // Frames of the fixed dt until at least `seconds` more game time has passed.
  void advance(double seconds);
  // One frame of any length.
  void stepBy(double dt);
  // Frames until `done` holds after one, at most `maxSeconds` of game time; whether it held.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);

  // Input, delivered with the next frame.
  void queue(InputEvent event) { pending_.push_back(event); }
  // A press on the centre of the object at `path`: down in one frame, up in the
  // next (two frames run). False, and no frame run, when no such active object.
  bool press(std::string_view path);
  // The same at a canvas point (origin at the work area's centre, y up).
  void pressAt(Vec2 canvasPoint);
  void pressKey(Key key);

  // Backend.
  ScreenSize screenSize() const override { return screen_; }
  void requestScreenSize(ScreenSize size) override { screen_ = size; }
  std::string deviceLanguage() const override { return language_; }
  bool openLink(std::string_view url) override;
  AudioOutput& audio() override { return audio_; }
  bool hasInputFocus() const override { return focused_; }
  bool offersQuit() const override { return offersQuit_; }
  bool offersLogDownload() const override { return offersLogDownload_; }
  void downloadLog() override { ++logDownloads_; }

  void setInputFocus(bool focused) { focused_ = focused; }
  // As a browser build says it: the game must show no Quit.
  void setOffersQuit(bool offers) { offersQuit_ = offers; }
  void setScreenSize(ScreenSize size) { screen_ = size; }
  void setDeviceLanguage(std::string language) { language_ = std::move(language); }
  void setLinkOpens(bool succeeds) { linksSucceed_ = succeeds; }
  const std::vector<std::string>& openedLinks() const { return links_; }
  // As a browser tab does: the log handed over as a download, counted.
  void setLogDownloadOffered(bool offered) { offersLogDownload_ = offered; }
  int logDownloads() const { return logDownloads_; }
  RecordingAudio& recordedAudio() { return audio_; }

  // The owned services; std::logic_error when the caller passed its own.
  MemorySettingsStore& settings() { return owned().settings; }
  SeededRandom& random() { return owned().random; }
  ManualClock& wallClock() { return owned().clock; }
  CaptureLog& log() { return owned().log; }

 private:
  struct OwnedServices {
    explicit OwnedServices(std::uint64_t seed) : random(seed) {}
    MemorySettingsStore settings;
    SeededRandom random;
    ManualClock clock;
    CaptureLog log;
  };

  HeadlessBackend(std::unique_ptr<OwnedServices> owned, std::optional<Services> services, HeadlessConfig config);
  void pressAtScreen(Vec2 screen);
  OwnedServices& owned();

  std::unique_ptr<OwnedServices> owned_;
  ScreenSize screen_;
  double frameSeconds_;
  std::string language_;
  bool linksSucceed_ = true;
  bool focused_ = true;
  bool offersQuit_ = true;
  bool offersLogDownload_ = false;
  int logDownloads_ = 0;
  std::vector<std::string> links_;
  RecordingAudio audio_;
  InputEvents pending_;
  double wallStart_ = 0;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace platform::headless
