#include "layout/clip_loader.h"

#include <chrono>

#include "platform/services/thread_priority.h"

namespace layout {

ClipLoader::ClipLoader(Build build)
    : clips_(std::async(std::launch::async, [build = std::move(build)] {
               // The frames come first: the synthesis, and the threads it starts, get what the game leaves.
               platform::lowerThisThreadsPriority();
               return build();
             }).share()) {}

ClipLoader::~ClipLoader() {
  if (clips_.valid()) clips_.wait();
}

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
