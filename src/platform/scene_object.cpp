/*
 * Each node is owned by a unique_ptr in its parent's `children_`, or in the runtime's `roots_`,
 * while `parent_` is a plain link back up. Activity, world transforms and the canvas are worked
 * out afresh by walking those links, so a change to an ancestor takes effect at the next query.
 * Component callbacks need a push instead: setActive() and setParent() end in updateActivation(),
 * which walks down and reports changes.
 */
#include "platform/scene_object.h"

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sprite_display.h"

namespace platform {

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
  std::string result = name_;
  for (const SceneObject* at = parent_; at; at = at->parent_) result = at->name_ + "/" + result;
  return result;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* at = this; at; at = at->parent_)
    if (!at->active_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  updateActivation();
}

// Tells every component below whose active-and-enabled state changed, parents first.
void SceneObject::updateActivation() {
  for (const auto& component : components_) {
    const bool now = component->isActiveAndEnabled();
    if (now == component->wasActive_ || !component->started_) continue;
    // Stored before the callback, so a callback that changes activity again re-enters with the new
    // state and gets no repeat of this call.
    component->wasActive_ = now;
    if (now)
      component->onEnable();
    else
      component->onDisable();
  }
  for (const auto& child : children_) child->updateActivation();
}

void SceneObject::keepAcrossLoads() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  // Only the root holds the flag, so an object moved under another root takes on that root's
  // answer.
  root->kept_ = true;
}

bool SceneObject::keptAcrossLoads() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->kept_;
}

void SceneObject::destroy() {
  if (destroying_) return;
  runtime_.scheduleDestroy(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* at = this;
  // For "a/b" the first turn takes "a" and leaves "b", the second takes "b" and leaves nothing.
  // The first match at each level is final: a second child named "a" is not tried when the first
  // has no "b".
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->destroying_ && child->name_ == name) {
        next = child.get();
        break;
      }
    at = next;
  }
  // An empty path leaves `at` on this object, which counts as not found.
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject& SceneObject::createChild(std::string name) { return runtime_.createObject(std::move(name), this); }

void SceneObject::setParent(SceneObject* parent) {
  if (parent == parent_) return;
  for (const SceneObject* at = parent; at; at = at->parent_)
    if (at == this) return;  // would make a cycle
  auto& from = parent_ ? parent_->children_ : runtime_.roots_;
  auto& to = parent ? parent->children_ : runtime_.roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // The parents differ, so these are two vectors and the append cannot invalidate `it`; the
      // erase then removes the emptied pointer.
      to.push_back(std::move(*it));
      from.erase(it);
      break;
    }
  parent_ = parent;
  updateActivation();
}

Affine SceneObject::localTransform() const {
  return Affine::make(position + pose.offset, rotation + pose.rotation,
                      {scale.x * pose.scale.x, scale.y * pose.scale.y});
}

Affine SceneObject::worldTransform() const {
  if (parts_.canvas) {
    // A canvas covers the camera's view whatever its parents do: 450 canvas pixels span the view height.
    const Camera& camera = runtime_.camera();
    // An orthographic size of 4.5 gives 9 / 450 = 0.02 world units per canvas pixel.
    const float unitsPerPixel = 2 * camera.orthographicSize / kCanvasHeight;
    return Affine::make(camera.position, 0, {unitsPerPixel, unitsPerPixel});
  }
  const Affine local = localTransform();
  return parent_ ? parent_->worldTransform() * local : local;
}

Vec2 SceneObject::worldPosition() const { return worldTransform().translation(); }

void SceneObject::setWorldPosition(Vec2 world) {
  if (parts_.canvas) return;  // follows the camera
  Vec2 local = world;
  if (parent_) {
    const Affine parentWorld = parent_->worldTransform();
    // A parent flattened to zero scale has no inverse; the position then stays as it was.
    if (!parentWorld.invertible()) return;
    local = parentWorld.inverse().apply(world);
  }
  // localTransform() adds the offset back: for a local target of 10 and an offset of 2, 8 is
  // stored.
  position = local - pose.offset;
}

Canvas* SceneObject::canvas() const {
  for (const SceneObject* at = this; at; at = at->parent_)
    if (at->parts_.canvas) return at->parts_.canvas;
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component* raw = component.get();
  auto keepFirst = [raw](auto*& slot) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
    if (!slot) slot = dynamic_cast<T*>(raw);
  };
  keepFirst(parts_.canvas);
  keepFirst(parts_.image);
  keepFirst(parts_.sprite);
  keepFirst(parts_.label);
  keepFirst(parts_.button);
  // Taken before the move empties `component`. awake() comes last, when the object link, `parts_`
  // and the registration are in place.
  Component& added = *component;
  components_.push_back(std::move(component));
  runtime_.registerComponent(added);
  added.awake();
}

}  // namespace platform
