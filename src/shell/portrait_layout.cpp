#include "shell/portrait_layout.h"

#include "platform/runtime.h"
#include "shell/fit_to_window.h"

namespace shell {

void PortraitLayout::place(platform::SceneObject& object, platform::Vec2 portrait, float portraitScale) {
  places_.push_back({&object, object.position, portrait, object.scale, portraitScale});
}

void PortraitLayout::arrange() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;  // minimised: keep what is there
  portrait_ = screen.height > screen.width;
  for (const Place& p : places_) {
    platform::SceneObject* object = p.object.get();
    if (!object) continue;
    object->position = portrait_ ? p.portrait : p.landscape;
    object->scale = portrait_ ? p.landscapeScale * p.portraitScale : p.landscapeScale;
  }
  if (auto* fit = object().get<FitToWindow>()) {
    if (landscapeWidth_ <= 0) landscapeWidth_ = fit->workWidth;
    fit->workWidth = portrait_ ? workWidth : landscapeWidth_;
    fit->fit();
  }
}

}  // namespace shell
