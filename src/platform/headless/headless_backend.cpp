/*
 * Runs the game on virtual time: stepping, waiting and scripted input all come down to `stepBy`,
 * which hands the queued events to one runtime frame. With owned services the wall clock then
 * follows game time. The runtime is built from this object, so it is created last and destroyed
 * first.
 */
#include "platform/headless/headless_backend.h"

#include <cmath>
#include <stdexcept>

namespace platform::headless {

HeadlessBackend::HeadlessBackend(HeadlessConfig config)
    : HeadlessBackend(std::make_unique<OwnedServices>(config.seed), std::nullopt, std::move(config)) {}

HeadlessBackend::HeadlessBackend(Services services, HeadlessConfig config)
    : HeadlessBackend(nullptr, services, std::move(config)) {}

// A frame length of zero or less becomes 1/60, as `advance` could otherwise loop forever. The
// audio clock reads 0 until the runtime exists.
HeadlessBackend::HeadlessBackend(std::unique_ptr<OwnedServices> owned, std::optional<Services> services,
                                 HeadlessConfig config)
    : owned_(std::move(owned)),
      screen_(config.screen),
      frameSeconds_(config.frameSeconds > 0 ? config.frameSeconds : 1.0 / 60),
      language_(std::move(config.language)),
      audio_([this] { return runtime_ ? runtime_->time() : 0.0; }) {
  const Services use = services ? *services
                                : Services{owned_->settings, config.random ? *config.random : owned_->random,
                                           owned_->clock, owned_->log};
  if (owned_) wallStart_ = static_cast<double>(owned_->clock.utc().time_since_epoch().count());
  runtime_ = std::make_unique<Runtime>(*this, use, std::move(config.ads));
}

HeadlessBackend::~HeadlessBackend() { runtime_.reset(); }

void HeadlessBackend::stepBy(double dt) {
  // Taken out before the frame runs, so input queued during it waits for the next.
  const InputEvents events = std::move(pending_);
  pending_.clear();
  // Differences of floors add up without drift: going from 100.99 to 101.01 moves the clock one
  // second, a frame within one second none.
  const auto wholeSeconds = [this] { return static_cast<std::int64_t>(std::floor(wallStart_ + runtime_->time())); };
  const std::int64_t before = wholeSeconds();
  runtime_->frame(dt, events);
  if (owned_) {
    // The wall clock keeps pace with game time, in whole seconds, on top of any move a test made.
    owned_->clock.advance(std::chrono::seconds{wholeSeconds() - before});
  }
}

void HeadlessBackend::step(int frames) {
  for (int i = 0; i < frames; ++i) stepBy(frameSeconds_);
}

void HeadlessBackend::advance(double seconds) {
  // The tolerance keeps rounding in summed frame times from costing an extra frame; even 0 seconds
  // runs one.
  const double until = runtime_->time() + seconds - kTimeTolerance;
  do {
    stepBy(frameSeconds_);
  } while (runtime_->time() < until);
}

// `done` is first asked after a frame; with 0 seconds no frame runs and the result is false.
bool HeadlessBackend::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const double until = runtime_->time() + maxSeconds - kTimeTolerance;
  while (runtime_->time() < until) {
    stepBy(frameSeconds_);
    if (done()) return true;
  }
  return false;
}

bool HeadlessBackend::press(std::string_view path) {
  const SceneObject* object = runtime_->find(path);
  if (!object || !object->activeInHierarchy()) return false;
  pressAtScreen(runtime_->worldToScreen(object->worldPosition()));
  return true;
}

void HeadlessBackend::pressAt(Vec2 canvasPoint) { pressAtScreen(runtime_->canvasToScreen(canvasPoint)); }

void HeadlessBackend::pressAtScreen(Vec2 screen) {
  queue(PointerEvent{PointerAction::Down, screen.x, screen.y, 0});
  step();
  queue(PointerEvent{PointerAction::Up, screen.x, screen.y, 0});
  step();
}

// Down and up reach the same frame, in that order, unlike a pointer press.
void HeadlessBackend::pressKey(Key key) {
  queue(KeyEvent{key, true});
  queue(KeyEvent{key, false});
  step();
}

HeadlessBackend::OwnedServices& HeadlessBackend::owned() {
  if (!owned_) throw std::logic_error("this headless backend runs on the caller's services");
  return *owned_;
}

bool HeadlessBackend::openLink(std::string_view url) {
  // Recorded even when links are set to fail.
  links_.emplace_back(url);
  return linksSucceed_;
}

}  // namespace platform::headless
