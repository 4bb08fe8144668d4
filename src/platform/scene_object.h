#pragma once
// A named node of the scene tree: transform, children, components.
//
// Positions are in the parent's units: world units (y up) for world objects,
// canvas pixels of the 800 x 450 work area under a Canvas. `size` is the rect
// that labels, images and buttons fill and that presses hit, centred on the
// position, in the object's own units.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/vec2.h"

namespace platform {

class Button;
class Canvas;
class Image;
class Label;
class SpriteDisplay;

// What an animation player lays over the transform and colour the code sets,
// so code that moves an object and an animation that wobbles it compose.
struct AnimationPose {
  Vec2 offset;
  Vec2 scale{1, 1};
  float rotation = 0;
  Color tint = kWhite;  // multiplies the colours of the object and everything below it
};

class SceneObject : public Tracked {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject() override;

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf", as find() takes it.
  std::string path() const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  void show() { setActive(true); }
  void hide() { setActive(false); }

  // Marks the object's root to survive screen loads.
  void keepAcrossLoads();
  bool keptAcrossLoads() const;
  // Destroys the object, its children and components at the end of the frame.
  void destroy();
  bool destroying() const { return destroying_; }

  SceneObject* parent() const { return parent_; }
  // Moves the object under `parent` (null: a root), keeping its local transform.
  void setParent(SceneObject* parent);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;
  // The first descendant along "a/b/c" below this object, or null.
  SceneObject* find(std::string_view path) const;
  SceneObject& createChild(std::string name);

  Vec2 position;       // local
  Vec2 scale{1, 1};    // local
  float rotation = 0;  // local, degrees counter-clockwise
  Vec2 size;           // the rect of UI content, in local units
  AnimationPose pose;

  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 world);
  // Local units to world units, animation pose included.
  Affine worldTransform() const;

  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  // The first component of type T, or null.
  template <class T>
  T* get() const {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
  }
  // The first T on this object or its ancestors, or null.
  template <class T>
  T* getInParents() const {
    for (const SceneObject* at = this; at; at = at->parent_)
      if (T* match = at->get<T>()) return match;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The canvas this object is drawn on, or null for a world object.
  Canvas* canvas() const;

  // The first of each kind the draw and the hit test look for, kept as they are added.
  struct Parts {
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    SpriteDisplay* sprite = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
  };
  const Parts& parts() const { return parts_; }

 private:
  friend class Runtime;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void updateActivation();
  Affine localTransform() const;

  Runtime& runtime_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Parts parts_;
  bool active_ = true;
  bool kept_ = false;
  bool destroying_ = false;
};

using ObjectHandle = Handle<SceneObject>;

}  // namespace platform
