#pragma once
// The machine screen's "credit too low" dialog.

#include "layout/assets.h"
#include "machine/low_credit.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace layout {

// The dialog's component on `holder`, the machine screen's object names::kManager.
machine::LowCredit& addLowCredit(platform::SceneObject& holder, const Assets& assets);

platform::Template lowCreditTemplate(const Assets& assets);

}  // namespace layout
