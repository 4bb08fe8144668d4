#pragma once
// Which addresses may leave the game for the system's browser.

#include <string_view>

namespace platform {

// Only web addresses: http or https, something after the scheme, no spaces or control characters.
bool isWebLink(std::string_view url);

}  // namespace platform
