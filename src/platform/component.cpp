/*
 * Ties a component to its scene object, through which it reaches the runtime and the clock its
 * routines start on.
 */
#include "platform/component.h"

#include <fmt/format.h>

#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace platform {

Component::~Component() = default;

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is no activation to update, so just the flag is kept.
  if (object_) object_->updateActivation();
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) { return routines_.start(std::move(routine), runtime().clock()); }

std::string describe(const Component& component) {
  return fmt::format("{} ({})", component.object().name(), component.typeName());
}

}  // namespace platform
