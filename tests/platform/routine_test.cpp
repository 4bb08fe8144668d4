// Timing rules of timed routines, in frames and virtual seconds.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/routine.h"
#include "platform/template.h"

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessConfig;

// Records each step of its routines with the frame it ran in.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  std::function<void(Stepper&)> onStart;

  void note(const std::string& what) { steps.push_back(what + "@" + std::to_string(runtime().frameCount())); }

  Routine waits(std::string tag, std::vector<double> delays) {
    note(tag + ":begin");
    for (std::size_t i = 0; i < delays.size(); ++i) {
      co_await wait(delays[i]);
      note(tag + ":" + std::to_string(i + 1));
    }
  }

  // Awaits one child per entry of `children`, each waiting its delays in turn.
  Routine parent(std::vector<std::vector<double>> children) {
    note("p:begin");
    for (std::size_t i = 0; i < children.size(); ++i) {
      co_await waits("c" + std::to_string(i + 1), children[i]);
      note("p:after" + std::to_string(i + 1));
    }
    co_await wait(0.1);
    note("p:end");
  }

 protected:
  void start() override {
    if (onStart) onStart(*this);
  }
};

// Sixty steps at a pace of sixty a second, each step noted with the game time it ran at.
Routine paced(std::vector<double>& times, const Runtime& runtime) {
  Pace pace(60);
  for (int i = 0; i < 60; ++i) {
    times.push_back(runtime.time());
    co_await pace.next();
  }
}

struct Rig {
  explicit Rig(double frameSeconds = 0.1) : backend(HeadlessConfig::sized({1280, 720}, frameSeconds)) {}
  Stepper& stepper() {
    auto& object = backend.runtime().createObject("Stepper");
    return object.add<Stepper>();
  }
  // A stepper after its first frame, in which its start() ran.
  Stepper& started() {
    Stepper& s = stepper();
    backend.step();
    return s;
  }
  HeadlessBackend backend;
};

// A paced movement keeps its steps to game time: the same end at any frame rate, late frames
// taking the steps they owe, and at 60 frames a second exactly a step a frame.
TEST(Routine, APacedMovementTakesTheSameTimeAtEveryFrameRate) {
  for (const double rate : {30.0, 60.0, 144.0, 47.0}) {
    SCOPED_TRACE(rate);
    Rig rig(1 / rate);
    Stepper& s = rig.started();
    std::vector<double> times;
    const double begun = rig.backend.runtime().time();
    s.startRoutine(paced(times, rig.backend.runtime()));
    rig.backend.advance(1.2);
    ASSERT_EQ(times.size(), 60u);
    for (std::size_t i = 0; i < times.size(); ++i) {
      // Never before its moment, and at most a frame after it.
      EXPECT_GE(times[i] - begun, static_cast<double>(i) / 60 - 1e-9) << "step " << i;
      EXPECT_LT(times[i] - begun, static_cast<double>(i) / 60 + 1 / rate + 1e-9) << "step " << i;
    }
    if (rate == 60.0) {
      for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 60, 1e-9);
    }
  }
}

// Only ambient movement once nothing the player caused moves: not after input or a new overlay,
// not while a stepped movement is under way, and at once again when one begins.
TEST(Routine, OnlyAmbientMovementOnceNothingThePlayerCausedMoves) {
  Rig rig(1.0 / 60);
  Runtime& runtime = rig.backend.runtime();
  Stepper& s = rig.started();
  EXPECT_FALSE(runtime.onlyAmbientMovement()) << "a screen just came";
  s.startRoutine(s.waits("long", {10}));
  rig.backend.advance(Runtime::kStirSeconds + 0.1);
  EXPECT_TRUE(runtime.onlyAmbientMovement()) << "a long wait is no movement";
  rig.backend.pressKey(Key::Enter);
  EXPECT_FALSE(runtime.onlyAmbientMovement());
  rig.backend.advance(Runtime::kStirSeconds + 0.1);
  ASSERT_TRUE(runtime.onlyAmbientMovement());
  std::vector<double> times;
  s.startRoutine(paced(times, runtime));
  rig.backend.step();
  EXPECT_FALSE(runtime.onlyAmbientMovement()) << "a paced movement is under way";
  rig.backend.advance(1.1);
  EXPECT_EQ(times.size(), 60u);
  EXPECT_TRUE(runtime.onlyAmbientMovement()) << "it ended";
  runtime.instantiate(Template{"Overlay", {}}, {0, 0});
  EXPECT_FALSE(runtime.onlyAmbientMovement());
}

TEST(Routine, RunsToItsFirstWaitWhenStarted) {
  Rig rig;
  Stepper& s = rig.started();
  s.startRoutine(s.waits("a", {0.25}));
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a:begin@1"}));
}

// A wait of t ends on the first frame at or after t, never in the frame it began.
TEST(Routine, WaitEndsOnFirstFrameAtOrAfterItsTime) {
  struct Case {
    double frame;
    double wait;
    std::uint64_t endsInFrame;  // counted from the frame the routine started in
  };
  const Case cases[] = {
      {0.1, 0.25, 3},      // 0.1, 0.2 are early; 0.3 is the first at or after
      {0.1, 0.3, 3},       // exactly on a frame boundary
      {0.1, 0.0, 1},       // zero: the next frame, not this one
      {1.0, 0.01, 1},      // a long frame: the very next one
      {1.0 / 60, 0.1, 6},  // six frames of 1/60 s, though their float sum rounds below 0.1
  };
  for (const Case& c : cases) {
    Rig rig(c.frame);
    Stepper& s = rig.started();
    const std::uint64_t started = rig.backend.runtime().frameCount();
    s.startRoutine(s.waits("w", {c.wait}));
    for (int i = 0; i < 20 && s.steps.size() < 2; ++i) rig.backend.step();
    ASSERT_EQ(s.steps.size(), 2u) << c.wait;
    EXPECT_EQ(s.steps[1], "w:1@" + std::to_string(started + c.endsInFrame))
        << "frame " << c.frame << " wait " << c.wait;
  }
}

TEST(Routine, StartedInStartRunsItsBeginningBeforeTheFirstTickAndWaitsAFrameAtLeast) {
  Rig rig(0.5);
  Stepper& s = rig.stepper();
  s.onStart = [](Stepper& self) { self.startRoutine(self.waits("r", {0.0, 0.0})); };
  rig.backend.step();
  EXPECT_EQ(s.steps, (std::vector<std::string>{"r:begin@1"}));
  rig.backend.step(2);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"r:begin@1", "r:1@2", "r:2@3"}));
}

TEST(Routine, SeveralRoutinesOfOneComponentRunIndependently) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  s.startRoutine(s.waits("slow", {0.3, 0.3}));
  s.startRoutine(s.waits("fast", {0.1, 0.1, 0.1}));
  rig.backend.advance(0.6);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"slow:begin@1", "fast:begin@1", "fast:1@2", "fast:2@3", "slow:1@4",
                                               "fast:3@4", "slow:2@7"}));
}

TEST(Routine, DestroyingTheObjectMidWaitStopsTheRoutine) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  s.startRoutine(s.waits("r", {0.2, 0.2}));
  Handle<Stepper> handle = &s;
  rig.backend.advance(0.2);
  ASSERT_EQ(s.steps.size(), 2u);
  s.object().destroy();
  rig.backend.advance(1.0);
  EXPECT_FALSE(handle);  // gone, and with it the routine: no step after "r:1"
}

// Ticks come before routines: a routine whose owner a tick destroys does not take its due step.
TEST(Routine, DueStepOfAnObjectDestroyedThisFrameNeverRuns) {
  struct Killer : Component {
    Handle<SceneObject> target;
    void tick(float) override {
      if (target && runtime().frameCount() == 2) target->destroy();
    }
  };
  Rig rig(0.1);
  Stepper& victim = rig.stepper();
  Handle<SceneObject> doomed = &victim.object();
  rig.backend.runtime().createObject("Killer").add<Killer>().target = doomed;
  rig.backend.step();
  int late = 0;
  victim.startRoutine([](int& counter) -> Routine {
    co_await wait(0.1);
    ++counter;
  }(late));
  rig.backend.step(3);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(late, 0);
}

TEST(Routine, StopRoutinesFromInsideARoutineEndsItAtItsNextWait) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  int after = 0;
  s.startRoutine(s.waits("other", {0.1}));
  s.startRoutine([](Stepper& self, int& counter) -> Routine {
    co_await wait(0.1);
    self.stopRoutines();
    ++counter;  // the step in progress finishes
    co_await wait(0.1);
    ++counter;
  }(s, after));
  rig.backend.advance(0.5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(s.routineCount(), 0u);
  // "other" was due in the same frame but came first in start order, so it ran; nothing else did.
  EXPECT_EQ(s.steps, (std::vector<std::string>{"other:begin@1", "other:1@2"}));
}

TEST(Routine, StopOneRoutineLeavesTheOthers) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  const RoutineId a = s.startRoutine(s.waits("a", {0.1}));
  s.startRoutine(s.waits("b", {0.1}));
  s.stopRoutine(a);
  rig.backend.step();
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a:begin@1", "b:begin@1", "b:1@2"}));
}

TEST(Routine, AnExceptionInARoutineReachesTheFrameCaller) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  s.startRoutine([]() -> Routine {
    co_await wait(0.1);
    throw std::runtime_error("broken step");
  }());
  EXPECT_THROW(rig.backend.step(), std::runtime_error);
  EXPECT_EQ(s.routineCount(), 0u);
  EXPECT_NO_THROW(rig.backend.step());
}

// A child runs in its parent's place: its waits count like the parent's, and
// the parent goes on in the very step the child ends.
TEST(Routine, AnAwaitedChildRunsInItsParentsPlace) {
  struct Case {
    std::vector<std::vector<double>> children;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {{{0.1, 0.2}}, {"p:begin@1", "c1:begin@1", "c1:1@2", "c1:2@4", "p:after1@4", "p:end@5"}},
      {{{}, {0.1}},  // a child without a wait ends in the step that awaited it
       {"p:begin@1", "c1:begin@1", "p:after1@1", "c2:begin@1", "c2:1@2", "p:after2@2", "p:end@3"}},
  };
  for (const Case& c : cases) {
    Rig rig(0.1);
    Stepper& s = rig.started();
    s.startRoutine(s.parent(c.children));
    EXPECT_EQ(s.routineCount(), 1u) << "the child is no routine of the set";
    rig.backend.advance(1.0);
    EXPECT_EQ(s.steps, c.steps);
    EXPECT_EQ(s.routineCount(), 0u);
  }
}

TEST(Routine, StoppingOrDestroyingTheParentEndsItsChild) {
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  const auto child = [](int* destroyed, int* steps) -> Routine {
    Guard guard{destroyed};
    co_await wait(0.2);
    ++*steps;
  };
  const auto parent = [](decltype(child) start, int* destroyed, int* steps) -> Routine {
    co_await start(destroyed, steps);
    ++*steps;
  };
  for (const bool destroyObject : {false, true}) {
    Rig rig(0.1);
    Stepper& s = rig.started();
    int destroyed = 0;
    int steps = 0;
    const RoutineId id = s.startRoutine(parent(child, &destroyed, &steps));
    rig.backend.step();
    ASSERT_EQ(destroyed, 0);
    if (destroyObject)
      s.object().destroy();
    else
      s.stopRoutine(id);
    rig.backend.advance(1.0);
    EXPECT_EQ(destroyed, 1) << "the child's frame is freed with its parent";
    EXPECT_EQ(steps, 0) << "neither the child nor the parent steps on";
  }
}

TEST(Routine, AnExceptionInAChildReachesItsParentsAwait) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  const auto child = []() -> Routine {
    co_await wait(0.1);
    throw std::runtime_error("broken child");
  };
  s.startRoutine([](decltype(child) start, Stepper& self) -> Routine {
    try {
      co_await start();
    } catch (const std::runtime_error& error) {
      self.note(error.what());
    }
    co_await wait(0.1);
    self.note("parent goes on");
  }(child, s));
  rig.backend.advance(0.5);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"broken child@2", "parent goes on@3"}));
}

TEST(Routine, AnExceptionInAChildThatItsParentLetsThroughReachesTheFrameCaller) {
  Rig rig(0.1);
  Stepper& s = rig.started();
  const auto child = []() -> Routine {
    co_await wait(0.1);
    throw std::runtime_error("broken child");
  };
  int after = 0;
  s.startRoutine([](decltype(child) start, int* counter) -> Routine {
    co_await start();
    ++*counter;
  }(child, &after));
  EXPECT_THROW(rig.backend.step(), std::runtime_error);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(s.routineCount(), 0u);
  EXPECT_NO_THROW(rig.backend.step());
}

}  // namespace
}  // namespace platform
