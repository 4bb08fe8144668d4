#pragma once
// The audio panel's template, built over the main menu by its audio control.

#include "layout/assets.h"
#include "platform/template.h"

namespace layout {

platform::Template audioPanelTemplate(const Assets& assets);

}  // namespace layout
