#include "platform/routine.h"

#include <algorithm>
#include <limits>

namespace platform {

RoutineId RoutineSet::start(Routine routine, const FrameClock& clock) {
  auto handle = routine.release();
  if (!handle) return {};
  handle.promise().clock = &clock;
  const std::uint64_t id = nextId_++;
  entries_.push_back({handle, id, false});
  step(entries_.size() - 1);
  if (!handle.done()) earliestWake_ = std::min(earliestWake_, Routine::innermost(handle).promise().wakeTime);
  compact();
  return {id};
}

void RoutineSet::resumeDue(const FrameClock& clock) {
  if (clock.time + kTimeTolerance < earliestWake_) return;  // nothing is due: skip the walk
  // Routines started during this pass are past `count` and wait for a later frame anyway.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.stopped || entry.handle.done()) continue;
    const auto& promise = Routine::innermost(entry.handle).promise();
    if (clock.frame >= promise.wakeFrame && clock.time + kTimeTolerance >= promise.wakeTime) step(i);
  }
  compact();
  earliestWake_ = nextWake();
}

void RoutineSet::step(std::size_t index) {
  const Routine::CoHandle handle = entries_[index].handle;
  ++running_;
  Routine::innermost(handle).resume();
  --running_;
  // The vector may have grown while the routine ran; find the entry again by handle.
  if (handle.promise().error) {
    const std::exception_ptr error = handle.promise().error;
    handle.promise().error = nullptr;
    for (Entry& entry : entries_)
      if (entry.handle == handle) entry.stopped = true;
    compact();
    std::rethrow_exception(error);
  }
}

void RoutineSet::stop(RoutineId id) {
  for (Entry& entry : entries_)
    if (entry.id == id.value) entry.stopped = true;
  compact();
}

void RoutineSet::stopAll() {
  for (Entry& entry : entries_) entry.stopped = true;
  compact();
}

double RoutineSet::nextWake() const {
  double earliest = std::numeric_limits<double>::infinity();
  for (const Entry& entry : entries_)
    if (!entry.stopped && !entry.handle.done())
      earliest = std::min(earliest, Routine::innermost(entry.handle).promise().wakeTime);
  return earliest;
}

bool RoutineSet::empty() const { return entries_.empty(); }
std::size_t RoutineSet::size() const { return entries_.size(); }

void RoutineSet::compact() {
  // A routine that stops its own set is still on the stack: its frame goes once it has suspended.
  if (running_ > 0) return;
  std::erase_if(entries_, [](const Entry& entry) {
    if (!entry.stopped && !entry.handle.done()) return false;
    Routine::CoHandle handle = entry.handle;  // older libraries destroy through a non-const handle only
    handle.destroy();
    return true;
  });
}

}  // namespace platform
