#pragma once
// Entries kept while they are drawn: an entry unused for `keepFrames` drawn
// frames is dropped, so sizes an animation passed through do not pile up.
// `endFrame()` once a frame, however many areas the frame draws.

#include <cstdint>
#include <map>
#include <utility>

namespace platform::sdl {

template <typename Key, typename Value>
class FrameCache {
 public:
  // Ten seconds at 60 frames a second: longer than any animation's cycle.
  static constexpr std::uint64_t kKeepFrames = 600;

  explicit FrameCache(std::uint64_t keepFrames = kKeepFrames) : keepFrames_(keepFrames) {}

  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastFrame = frame_;
    return &it->second.value;
  }

  // Without marking the entry used.
  bool contains(const Key& key) const { return entries_.contains(key); }

  Value& insert(Key key, Value value) {
    auto& entry = entries_.insert_or_assign(std::move(key), Entry{std::move(value), frame_}).first->second;
    return entry.value;
  }

  void endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    std::erase_if(entries_, [&](const auto& e) { return e.second.lastFrame + keepFrames_ < frame_; });
  }

  // Drops every entry the frame that has just ended did not use: what a screen no longer shows.
  void keepOnlyLastFrame() {
    std::erase_if(entries_, [&](const auto& e) { return e.second.lastFrame + 1 < frame_; });
  }

  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  static constexpr std::uint64_t kSweepEvery = 30;
  struct Entry {
    Value value;
    std::uint64_t lastFrame;
  };
  std::map<Key, Entry> entries_;
  std::uint64_t keepFrames_;
  std::uint64_t frame_ = 0;
};

// What a cache of drawn pictures gives the renderer, kept in a FrameCache.
template <typename Key, typename Value>
class KeptByFrame {
 public:
  void endFrame() { cache_.endFrame(); }
  void keepOnlyLastFrame() { cache_.keepOnlyLastFrame(); }
  void clear() { cache_.clear(); }
  std::size_t size() const { return cache_.size(); }

 protected:
  FrameCache<Key, Value> cache_;
};

}  // namespace platform::sdl
