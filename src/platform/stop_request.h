#pragma once
// A request to stop, shared by a worker and its owner. The standard library of the browser
// build has no std::stop_token, so the game keeps this small one of its own.

#include <atomic>
#include <memory>

namespace platform {

class StopToken {
 public:
  StopToken() = default;  // one that is never asked to stop
  bool stopRequested() const { return flag_ && flag_->load(std::memory_order_relaxed); }

 private:
  friend class StopSource;
  explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
 public:
  StopToken token() const { return StopToken(flag_); }
  void requestStop() {
    if (flag_) flag_->store(true, std::memory_order_relaxed);  // a moved-from source has none
  }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform
