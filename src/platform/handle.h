/*
 * A Tracked object owns a shared flag that its destructor turns false, and a Handle keeps a share
 * of that flag beside the raw pointer. Access goes through get(), which reads the flag before it
 * gives the pointer out.
 */
#pragma once
// Weak references to scene objects and components: a Handle turns null once its
// target is destroyed, so nothing that outlives a target can reach a dead one.

#include <memory>
#include <type_traits>

#include "platform/debug_assert.h"

namespace platform {

class Tracked {
 public:
  Tracked() = default;
  // A copy would share the flag, so destroying either object would turn handles to both null.
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { *alive_ = false; }

  std::shared_ptr<const bool> aliveFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target), alive_(target ? target->aliveFlag() : nullptr) {}
  Handle(T& target) : Handle(&target) {}
  // Reads other.get(), so a handle whose target is gone converts to a null one.
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const {
    SLOT_DEBUG_ASSERT(get() != nullptr, "a handle was dereferenced after its target was destroyed");
    return get();
  }
  T& operator*() const {
    SLOT_DEBUG_ASSERT(get() != nullptr, "a handle was dereferenced after its target was destroyed");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }

  // Handles to two different destroyed targets are equal, since both read as null.
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace platform
