#include "shell/portrait_layout.h"

#include "platform/runtime.h"
#include "shell/fit_to_window.h"

namespace shell {

void PortraitLayout::place(platform::SceneObject& object, platform::Vec2 portrait, float portraitScale) {
  places_.push_back({object, object.position, portrait, object.scale, portraitScale});
}

void PortraitLayout::arrange() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;  // minimised: keep what is there
  const bool portrait = screen.height > screen.width;
  for (const Place& p : places_) {
    platform::SceneObject* object = p.object.get();
    if (!object) continue;
    object->position = portrait ? p.portrait : p.landscape;
    if (p.portraitScale != 1) object->scale = portrait ? p.landscapeScale * p.portraitScale : p.landscapeScale;
  }
  for (const platform::ObjectHandle& art : landscapeOnly_)
    if (art) art->setActive(!portrait);
  if (auto* fit = object().get<FitToWindow>()) {
    if (landscapeArea_.x <= 0) landscapeArea_ = fit->workArea;
    fit->workArea = portrait ? workArea : landscapeArea_;
    fit->fit();
  }
}

}  // namespace shell
