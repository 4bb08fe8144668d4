#include "layout/clip_loader.h"

#include <chrono>
#include <thread>

#include <pthread.h>
#include <sched.h>

namespace layout {
namespace {

// The synthesis keeps an ordinary share of the processor, but as batch work: a frame woken
// to be drawn takes the core from it at once. A lower share would hold the quit back on a
// busy machine, where a process ends only once each of its threads has run once more.
void runAsBatchWork() {
  const sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
}

}  // namespace

ClipLoader::ClipLoader(Build build) {
  std::promise<art::ClipCatalogue> made;
  clips_ = made.get_future().share();
  // Detached, so that quitting waits for no sound that will never play; all it uses it owns.
  std::thread([build = std::move(build), made = std::move(made), stop = stop_.get_token()]() mutable {
    runAsBatchWork();  // and so are the threads it starts, which inherit it
    try {
      made.set_value(build(stop));
    } catch (...) {
      made.set_exception(std::current_exception());
    }
  }).detach();
}

ClipLoader::~ClipLoader() { stop_.request_stop(); }

const art::ClipCatalogue* ClipLoader::ready() const {
  if (!clips_.valid() || clips_.wait_for(std::chrono::seconds{0}) != std::future_status::ready) return nullptr;
  return &clips_.get();
}

const art::ClipCatalogue& ClipLoader::wait() const { return clips_.get(); }

void BindClipsWhenReady::tryBind() {
  if (!bind_) return;
  if (const art::ClipCatalogue* clips = loader_.ready()) {
    std::exchange(bind_, nullptr)(*clips);
  }
}

}  // namespace layout
