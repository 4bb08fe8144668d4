#include "layout/kit.h"

#include "layout/names.h"
#include "platform/canvas.h"
#include "shell/fit_to_window.h"

namespace layout {

platform::SceneObject& addScreenCanvas(platform::Runtime& runtime) {
  auto& canvas = runtime.createObject(std::string(names::kCanvas));
  canvas.add<platform::Canvas>().bindToCamera();
  auto& fit = canvas.createChild(std::string(names::kFit));
  fit.add<shell::FitToWindow>();
  return fit;
}

platform::Image& addImage(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                          platform::Vec2 at) {
  auto& object = parent.createChild(std::move(name));
  object.position = at;
  if (sprite) object.size = {sprite->width, sprite->height};
  auto& image = object.add<platform::Image>();
  image.sprite = std::move(sprite);
  return image;
}

platform::Label& addLabel(platform::SceneObject& parent, std::string name, platform::Vec2 at, platform::Vec2 size,
                          std::string text, float fontSize) {
  auto& object = parent.createChild(std::move(name));
  object.position = at;
  object.size = size;
  auto& label = object.add<platform::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

platform::Button& addButton(platform::SceneObject& parent, std::string name, platform::SpriteRef sprite,
                            platform::Vec2 at) {
  auto& image = addImage(parent, std::move(name), std::move(sprite), at);
  return image.object().add<platform::Button>();
}

}  // namespace layout
