#include "layout/clip_loader.h"

#include <chrono>

namespace layout {

ClipLoader::ClipLoader() : clips_(std::async(std::launch::async, art::buildClipCatalogue).share()) {}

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
