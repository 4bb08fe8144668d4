#pragma once
// Timed routines: C++20 coroutines stepped by the frame loop.
//
//   platform::Routine Blink(Image& image) {
//     for (;;) { image.enabled = !image.enabled; co_await platform::wait(0.5); }
//   }
//   startRoutine(Blink(*image));   // inside a component
//
// Starting a routine runs it to its first wait. `wait(t)` ends on the first
// frame whose game time is at or after the time of the wait plus t, and never in
// the frame it began; `nextFrame()` ends on the next frame. The component that
// started a routine owns it: destroying the component destroys the coroutine
// frame, so its remaining steps never run. Hiding the component's object
// neither pauses nor stops its routines; only destruction or a stop does.
//
// A routine may `co_await` a child routine: the child runs at once, in the
// parent's place, and the parent goes on when the child ends. The child belongs
// to the parent, so stopping or destroying the parent ends the child too, and an
// exception in the child reaches the parent at its co_await.
//
// Write routines as member functions or capture-less lambdas and take their
// parameters by value: a capturing lambda and a reference parameter both die
// before the routine's later steps run.

#include "platform/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace platform {

// Game time as the frame loop samples it, once per frame.
struct FrameClock {
  double time = 0;          // seconds since the runtime started
  std::uint64_t frame = 0;  // frames run so far; the first frame is 1
};

class Routine {
 public:
  struct promise_type;
  using CoHandle = std::coroutine_handle<promise_type>;

  struct promise_type {
    const FrameClock* clock = nullptr;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    std::exception_ptr error;
    CoHandle parent;  // the routine awaiting this one; null for a routine its set runs
    CoHandle child;   // the routine this one awaits right now

    // An ending child hands control straight back to its parent, in the same step.
    struct FinalAwait {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(CoHandle self) const noexcept {
        const CoHandle awaiting = self.promise().parent;
        if (!awaiting) return std::noop_coroutine();
        awaiting.promise().child = {};
        return awaiting;
      }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine{CoHandle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwait final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  // Awaiting a child: it lives in the parent's frame, so it dies with the parent.
  class ChildAwait {
   public:
    explicit ChildAwait(CoHandle child) : child_(child) {}
    ChildAwait(ChildAwait&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    ChildAwait(const ChildAwait&) = delete;
    ChildAwait& operator=(const ChildAwait&) = delete;
    ChildAwait& operator=(ChildAwait&&) = delete;
    ~ChildAwait() {
      if (child_) child_.destroy();
    }
    bool await_ready() const noexcept { return !child_; }
    std::coroutine_handle<> await_suspend(CoHandle parent) const noexcept {
      child_.promise().clock = parent.promise().clock;
      child_.promise().parent = parent;
      parent.promise().child = child_;
      return child_;
    }
    void await_resume() const {
      if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
    }

   private:
    CoHandle child_;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // Hands the coroutine frame to its scheduler.
  CoHandle release() { return std::exchange(handle_, {}); }
  ChildAwait operator co_await() && { return ChildAwait{release()}; }

  // The routine that runs when `root` is resumed: the deepest child it awaits.
  static CoHandle innermost(CoHandle root) {
    while (root.promise().child) root = root.promise().child;
    return root;
  }

 private:
  explicit Routine(CoHandle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoHandle handle_;
};

// Game time below this is taken as equal, so a wait of 0.1 s ends after six
// frames of 1/60 s although their sum rounds below 0.1.
inline constexpr double kTimeTolerance = 1e-6;

class Wait {
 public:
  explicit Wait(double seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle routine) const noexcept {
    auto& promise = routine.promise();
    promise.wakeFrame = promise.clock->frame + 1;
    promise.wakeTime = promise.clock->time + seconds_;
  }
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

inline Wait wait(double seconds) { return Wait{seconds}; }
inline Wait nextFrame() { return Wait{0}; }

// The waits of a movement written as "a step, then wait for the next": the steps keep a steady
// rate of game time whatever the frame rate, so the movement looks and ends the same at 30,
// 60 or 144 frames a second. A long frame takes the steps it owes at once (the routine goes on
// without waiting); a short one waits for the next step's moment. The first step is the one
// taken just before the first `co_await pace.next()`.
class Pace {
 public:
  explicit Pace(double stepsPerSecond) : period_(1 / stepsPerSecond) {}

  class Step {
   public:
    explicit Step(Pace& pace) : pace_(pace) {}
    bool await_ready() const noexcept { return false; }
    // False (go on at once) when the next step is already due.
    bool await_suspend(Routine::CoHandle routine) const noexcept {
      auto& promise = routine.promise();
      if (pace_.taken_ == 0) pace_.start_ = promise.clock->time;
      ++pace_.taken_;
      const double due = pace_.start_ + static_cast<double>(pace_.taken_) * pace_.period_;
      if (promise.clock->time + kTimeTolerance >= due) return false;
      promise.wakeFrame = promise.clock->frame + 1;
      promise.wakeTime = due;
      return true;
    }
    void await_resume() const noexcept {}

   private:
    Pace& pace_;
  };

  Step next() { return Step{*this}; }

 private:
  double period_;
  double start_ = 0;
  std::uint64_t taken_ = 0;
};

// Identifies one routine of a component, for stopping it alone.
struct RoutineId {
  std::uint64_t value = 0;
  friend bool operator==(RoutineId, RoutineId) = default;
};

// The routines of one component, in the order they were started.
class RoutineSet {
 public:
  RoutineSet() = default;
  RoutineSet(const RoutineSet&) = delete;
  RoutineSet& operator=(const RoutineSet&) = delete;
  ~RoutineSet() { stopAll(); }

  // Runs the routine to its first wait; it is not resumed again in this frame.
  RoutineId start(Routine routine, const FrameClock& clock);
  // Resumes every routine whose wait has ended, in start order.
  void resumeDue(const FrameClock& clock);
  void stop(RoutineId id);
  void stopAll();
  bool empty() const;
  // The game time of the earliest wake, or a negative value when a routine waits for the next frame only.
  double nextWake() const;
  std::size_t size() const;

 private:
  struct Entry {
    Routine::CoHandle handle;
    std::uint64_t id = 0;
    bool stopped = false;
  };
  void step(std::size_t index);
  void compact();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int running_ = 0;          // depth of routines of this set being stepped right now
  double earliestWake_ = 0;  // no routine wakes before this game time
};

}  // namespace platform
