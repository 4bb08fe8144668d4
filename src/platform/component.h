#pragma once
// The base of everything attached to a scene object.
//
//   class Spinner : public platform::Component {
//    public:
//     float speed = 90;                       // public fields: bound by the layout
//     void start() override { startRoutine(Pulse()); }
//     void tick(float dt) override { object().rotation += speed * dt; }
//    private:
//     platform::Routine Pulse() { co_await platform::wait(1.0); ... }
//   };
//   object.add<Spinner>().speed = 45;
//
// `awake` runs when the component is added; `start` runs once before its first
// tick, while its object is active; `tick` runs every frame while the object is
// active in the hierarchy and the component is enabled.

#include <string_view>

#include "platform/handle.h"
#include "platform/routine.h"

namespace platform {

class RequiredFields;
class Runtime;
class SceneObject;

class Component : public Tracked {
 public:
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool started() const { return started_; }
  // Ticks and draws: enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // False for components whose tick never changes anything, so an idle window may sleep.
  virtual bool needsTick() const { return true; }

  // The type's name as log lines and descriptions show it.
  virtual std::string_view typeName() const { return "Component"; }
  // Lists what must be bound by the time the component has started (platform/required_fields.h).
  virtual void requireFields(RequiredFields& /*need*/) const {}

  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id) { routines_.stop(id); }
  void stopRoutines() { routines_.stopAll(); }
  std::size_t routineCount() const { return routines_.size(); }

 protected:
  Component() = default;

  virtual void awake() {}
  virtual void start() {}
  virtual void tick(float /*dt*/) {}
  // Called when the component starts to count as active and enabled again, or stops to.
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The window's size changed since the last frame (a resize, a rotation, fullscreen).
  virtual void onScreenResized() {}
  // Another screen is about to replace `screen`: heard by every started component
  // before the screen's objects go, so what outlives the screen can let go of it.
  virtual void onScreenLeft(std::string_view /*screen*/) {}

 private:
  friend class Runtime;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  RoutineSet routines_;
  bool enabled_ = true;
  bool started_ = false;
  bool wasActive_ = false;    // last state reported through onEnable/onDisable
  std::size_t registry_ = 0;  // index in the runtime's creation-order list
};

// "Name (Type)": how log lines describe a component.
std::string describe(const Component& component);

}  // namespace platform
