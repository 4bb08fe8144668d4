#pragma once
// The machine screen's session plate, in the pocket between the lines and bet controls, with the
// reality check that watches the session and its dialog.

#include "layout/assets.h"
#include "machine/reality_check.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace layout {

// The plate at names::gameplay::kSessionPlate, among the controls `betObjects`.
void addSessionPlate(platform::SceneObject& betObjects, const Assets& assets);
// The reality check on `holder`, the machine screen's object names::kManager, with its dialog.
machine::RealityCheck& addRealityCheck(platform::SceneObject& holder, const Assets& assets);

platform::Template realityCheckTemplate(const Assets& assets);

}  // namespace layout
