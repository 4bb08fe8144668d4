#pragma once
// A stored object description: layout code that builds a subtree on demand.
//
//   const platform::Template kCoin{"Coin", [](platform::SceneObject& root) {
//     root.add<platform::SpriteDisplay>().sprite = coinSprite;
//   }};
//   runtime().instantiate(kCoin, {0, 0});

#include <functional>
#include <string>

namespace platform {

class SceneObject;

struct Template {
  std::string name;                         // the created root takes this name
  std::function<void(SceneObject&)> build;  // adds components and children to that root

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
