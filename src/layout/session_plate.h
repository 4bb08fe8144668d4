#pragma once
// The machine screen's session plate, in the pocket left of the prize plate, with the
// reality check that watches the session and its dialog.

#include "layout/assets.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace layout {

// The plate at names::gameplay::kSessionPlate; the reality check sits on the same object.
void addSessionPlate(platform::SceneObject& fit, const Assets& assets);

platform::Template realityCheckTemplate(const Assets& assets);

}  // namespace layout
