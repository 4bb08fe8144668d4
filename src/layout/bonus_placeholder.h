#pragma once
// A stand-in for a bonus screen still to be built: it plays the round out in the
// engine and hands back on the next press, so the machine screen is never stranded.

#include <string>

#include "layout/assets.h"
#include "platform/template.h"

namespace layout {

platform::Template placeholderBonusTemplate(std::string name, const Assets& assets);

}  // namespace layout
