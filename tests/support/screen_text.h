#pragma once
// Every text the screen shows, path by path: two runs that must look alike compare these.

#include <functional>
#include <string>

#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace test_support {

inline std::string screenText(const platform::Runtime& runtime) {
  std::string out;
  const std::function<void(const platform::SceneObject&)> walk = [&](const platform::SceneObject& at) {
    if (!at.activeSelf()) return;
    if (const auto* label = at.get<platform::Label>()) out += at.path() + "=" + label->text + ";";
    for (std::size_t i = 0; i < at.childCount(); ++i) walk(*at.child(i));
  };
  for (std::size_t i = 0; i < runtime.rootCount(); ++i) walk(*runtime.root(i));
  return out;
}

}  // namespace test_support
