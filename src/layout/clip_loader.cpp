#include "layout/clip_loader.h"

#include <chrono>
#include <memory>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace layout {
namespace {

template <typename T>
bool isReady(const std::shared_future<T>& future) {
  return future.valid() && future.wait_for(std::chrono::seconds{0}) == std::future_status::ready;
}

}  // namespace

ClipLoader::ClipLoader() : ClipLoader(art::buildOpeningClips, art::buildClipsAfterOpening) {}

ClipLoader::ClipLoader(Build opening, Build rest) {
  auto openingMade = std::make_shared<std::promise<art::ClipCatalogue>>();
  opening_ = openingMade->get_future().share();
  clips_ = std::async(std::launch::async, [opening = std::move(opening), rest = std::move(rest), openingMade,
                                           first = opening_] {
             // The frames come first: the synthesis, and the threads it starts, get what the game leaves.
             setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
             try {
               openingMade->set_value(opening());
             } catch (...) {
               openingMade->set_exception(std::current_exception());
               throw;
             }
             art::ClipCatalogue clips = first.get();
             clips.adopt(rest());
             return clips;
           }).share();
}

ClipLoader::ClipLoader(Build build) : ClipLoader(std::move(build), [] { return art::ClipCatalogue{}; }) {}

ClipLoader::~ClipLoader() {
  if (clips_.valid()) clips_.wait();
}

const art::ClipCatalogue* ClipLoader::openingReady() const { return isReady(opening_) ? &opening_.get() : nullptr; }

const art::ClipCatalogue* ClipLoader::ready() const { return isReady(clips_) ? &clips_.get() : nullptr; }

const art::ClipCatalogue& ClipLoader::wait() const { return clips_.get(); }

void BindClipsWhenReady::tryBind() {
  if (!bind_) return;
  if (const art::ClipCatalogue* clips = loader_.ready()) {
    std::exchange(bind_, nullptr)(*clips);
  } else if (const art::ClipCatalogue* opening = loader_.openingReady(); opening && !openingBound_) {
    openingBound_ = true;
    bind_(*opening);
  }
}

}  // namespace layout
