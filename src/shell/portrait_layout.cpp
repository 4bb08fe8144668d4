#include "shell/portrait_layout.h"

#include "platform/runtime.h"
#include "shell/fit_to_window.h"

namespace shell {

void PortraitLayout::place(platform::SceneObject& object, platform::Vec2 portrait, float portraitScale,
                           platform::Vec2 portraitSize) {
  places_.push_back(
      {object, object.position, portrait, object.scale, portraitScale, object.size, portraitSize, object.position});
}

void PortraitLayout::arrange() {
  const platform::ScreenSize screen = runtime().screenSize();
  if (screen.width <= 0 || screen.height <= 0) return;  // minimised: keep what is there
  const bool portrait = screen.height > screen.width;
  for (Place& p : places_) {
    platform::SceneObject* object = p.object.get();
    if (!object) continue;
    // An object under way (a running jaguar, a falling dice) keeps how far it has gone from
    // its place, so a resize carries it to the new arrangement rather than back to its start.
    const platform::Vec2 travelled = object->position - p.placed;
    p.placed = portrait ? p.portrait : p.landscape;
    object->position = p.placed + travelled;
    if (p.portraitScale != 1) object->scale = portrait ? p.landscapeScale * p.portraitScale : p.landscapeScale;
    if (p.portraitSize.x > 0) object->size = portrait ? p.portraitSize : p.landscapeSize;
  }
  for (const platform::ObjectHandle& art : landscapeOnly_)
    if (art) art->setActive(!portrait);
  for (const platform::ObjectHandle& art : portraitOnly_)
    if (art) art->setActive(portrait);
  if (auto* fit = object().get<FitToWindow>()) {
    if (landscapeArea_.x <= 0) landscapeArea_ = fit->workArea;
    fit->workArea = portrait ? workArea : landscapeArea_;
    fit->fit();
  }
}

}  // namespace shell
