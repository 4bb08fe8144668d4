/*
 * Makes the sound catalogue on a detached worker thread and hands it over through two shared
 * futures, one for the opening clips and one for the whole. The frame thread polls those futures
 * through a loader, and the binder passes on whichever catalogue is ready.
 */
#include "layout/clip_loader.h"

#include <chrono>
#include <thread>

#include "platform/services/thread_priority.h"

namespace layout {
namespace {

template <typename T>
bool isReady(const std::shared_future<T>& future) {
  // A zero timeout makes this a poll; valid() comes first because waiting on a future without
  // state is undefined.
  return future.valid() && future.wait_for(std::chrono::seconds{0}) == std::future_status::ready;
}

}  // namespace

ClipLoader::ClipLoader(Build opening, Build rest) {
  std::promise<art::ClipCatalogue> openingMade;
  std::promise<art::ClipCatalogue> allMade;
  opening_ = openingMade.get_future().share();
  clips_ = allMade.get_future().share();
  // Detached, so that quitting waits for no sound that will never play; all it uses it owns.
  std::thread([opening = std::move(opening), rest = std::move(rest), openingMade = std::move(openingMade),
               allMade = std::move(allMade), first = opening_, stop = stop_.token()]() mutable {
    platform::runThisThreadAsBatchWork();
    try {
      openingMade.set_value(opening(stop));
    } catch (...) {
      openingMade.set_exception(std::current_exception());
      // Without the opening there is no whole, so wait() rethrows the same error.
      allMade.set_exception(std::current_exception());
      return;
    }
    try {
      // Copies the opening catalogue, so adopting the rest leaves the one already handed out
      // unchanged.
      art::ClipCatalogue clips = first.get();
      clips.adopt(rest(stop));
      allMade.set_value(std::move(clips));
    } catch (...) {
      allMade.set_exception(std::current_exception());
    }
  }).detach();
}

ClipLoader::ClipLoader(Build build)
    : ClipLoader(std::move(build), [](const platform::StopToken&) { return art::ClipCatalogue{}; }) {}

ClipLoader::~ClipLoader() { stop_.requestStop(); }

const art::ClipCatalogue* ClipLoader::openingReady() const { return isReady(opening_) ? &opening_.get() : nullptr; }

const art::ClipCatalogue* ClipLoader::ready() const { return isReady(clips_) ? &clips_.get() : nullptr; }

const art::ClipCatalogue& ClipLoader::wait() const { return clips_.get(); }

void BindClipsWhenReady::tryBind() {
  if (!bind_) return;
  if (const art::ClipCatalogue* clips = loader_.ready()) {
    // Emptied before the call, so bound() is already true inside it. If both parts are ready at
    // the first look, the opening is never bound separately.
    std::exchange(bind_, nullptr)(*clips);
  } else if (const art::ClipCatalogue* opening = loader_.openingReady(); opening && !openingBound_) {
    openingBound_ = true;
    bind_(*opening);
  }
}

}  // namespace layout
