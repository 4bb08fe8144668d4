#pragma once
// The BIG / HUGE / MEGA WIN banner the machine screen raises over itself.

#include "layout/assets.h"
#include "platform/template.h"

namespace layout {

inline constexpr std::string_view kWinBanner = "WinBanner";

platform::Template winBannerTemplate(const Assets& assets);

}  // namespace layout
